/*
 * Builds a folder under the temporary folder whose name carries the process id and a running
 * count, and removes it with everything in it when the TempFolder goes. The constructor clears any
 * leftover tree of the same name before creating the folder, so the folder always starts empty.
 * The free helpers create, test, write and read files for the tests, and ReadBytes turns a read
 * error into "<missing>" rather than throwing.
 */
#include "testsupport/tempfolder.h"

#include "winui/handles.h"
#include "winui/wholefile.h"

#include <windows.h>

#include <stdexcept>

TempFolder::TempFolder() {
    // Counts the folders this process makes, so two TempFolders alive at once get different paths,
    // e.g. eaptest-1234-1 and eaptest-1234-2.
    static int count;
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    path_ = std::string(temp) + "eaptest-" + std::to_string(GetCurrentProcessId()) + "-" +
            std::to_string(++count);
    RemoveTree(path_);
    MakeFolder(path_);
}

TempFolder::~TempFolder() {
    RemoveTree(path_);
}

void RemoveTree(const std::string &path) {
    { // the search ends before the folder goes
        WIN32_FIND_DATAA found;
        winui::FindHandle find(FindFirstFileA((path + "\\*").c_str(), &found));
        if (find) {
            do {
                std::string name = found.cFileName;
                if (name == "." || name == "..")
                    continue;
                std::string child = path + "\\" + name;
                // A subfolder is emptied and removed by the recursive call before the search moves
                // on.
                if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                    RemoveTree(child);
                else {
                    // Clears the read-only attribute first, since DeleteFileA fails on a read-only
                    // file.
                    SetFileAttributesA(child.c_str(), FILE_ATTRIBUTE_NORMAL);
                    DeleteFileA(child.c_str());
                }
            } while (FindNextFileA(find.Get(), &found));
        }
    }
    RemoveDirectoryA(path.c_str());
}

bool FileExists(const std::string &path) {
    DWORD attr = GetFileAttributesA(path.c_str());
    return attr != INVALID_FILE_ATTRIBUTES && !(attr & FILE_ATTRIBUTE_DIRECTORY);
}

void MakeFolder(const std::string &path) {
    if (!CreateDirectoryA(path.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
        throw std::runtime_error("cannot create " + path);
}

void WriteBytes(const std::string &path, const std::string &bytes) {
    winui::WriteWholeFile(path, bytes, winui::FileErrorWording::Plain);
}

std::string ReadBytes(const std::string &path) {
    try {
        return winui::ReadWholeFile(path, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    winui::FileErrorWording::Plain);
    } catch (const winui::Error &) {
        return "<missing>";
    }
}
