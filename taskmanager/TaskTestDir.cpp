/*
 * Gives each test its own temporary work folder with Tasks and Log subfolders, deleted along with
 * everything in it when the object is destroyed. Small helpers read a whole file, write one, and
 * test whether a path exists.
 */
#include "TaskTestDir.h"

#include <windows.h>

#include <fstream>
#include <sstream>

// dir must end with a backslash, since entries are listed with dir + "*" and joined as dir + name.
// Subfolders are emptied depth first because RemoveDirectoryA removes only an empty folder.
static void RemoveTree(const std::string &dir) {
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((dir + "*").c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            std::string name = fd.cFileName;
            if (name == "." || name == "..")
                continue;
            std::string path = dir + name;
            if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(path + "\\");
            else {
                // A read-only file cannot be deleted, so its attributes are reset first.
                SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileA(path.c_str());
            }
        } while (FindNextFileA(h, &fd));
        FindClose(h);
    }
    RemoveDirectoryA(dir.c_str());
}

TaskTestDir::TaskTestDir() {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    static unsigned counter = 0;
    // The process ID and a per-process counter keep apart the folders of parallel test processes
    // and of several objects in one process. For example, process 412 and the third object give
    // kestrovane-test-412-3\.
    workDir_ = std::string(temp) + "kestrovane-test-" + std::to_string(GetCurrentProcessId()) +
               "-" + std::to_string(++counter) + "\\";
    CreateDirectoryA(workDir_.c_str(), nullptr);
    CreateDirectoryA((workDir_ + "Tasks").c_str(), nullptr);
    CreateDirectoryA((workDir_ + "Log").c_str(), nullptr);
}

TaskTestDir::~TaskTestDir() {
    RemoveTree(workDir_);
}

// A missing file yields an empty string, because nothing is copied from a stream that failed to
// open.
std::string ReadWholeFile(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteTextFile(const std::string &path, const std::string &text) {
    // Binary mode writes the text byte for byte, with no CRLF translation.
    std::ofstream out(path, std::ios::binary);
    out << text;
}

bool PathExists(const std::string &path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}
