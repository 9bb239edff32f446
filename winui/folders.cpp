/*
 * Finds the common application-data folder and creates missing folders, telling the user with a
 * message box when one cannot be made.
 */
#include "winui/folders.h"

#include "winui/msgbox.h"

#include <windows.h>

#include <shlobj.h>

namespace winui {

std::string CommonAppDataFolder() {
    char path[MAX_PATH] = {};
    SHGetSpecialFolderPathA(nullptr, path, CSIDL_COMMON_APPDATA, TRUE);
    return path;
}

bool FolderExists(const std::string &path) {
    DWORD attr = GetFileAttributesA(path.c_str());
    return attr != INVALID_FILE_ATTRIBUTES && (attr & FILE_ATTRIBUTE_DIRECTORY);
}

bool CreateMissingFolder(const std::string &path) {
    // Only the last level is created: CreateDirectoryA fails when a parent folder is missing.
    return FolderExists(path) || CreateDirectoryA(path.c_str(), nullptr);
}

bool CreateMissingFolderOrSay(const std::string &path, const std::string &what) {
    if (CreateMissingFolder(path))
        return true;
    ShowMessage(what + "(" + path + ") failed!");
    return false;
}

std::string FormWorkFolder(const std::string &folder, const std::string &what) {
    // The result gets a trailing backslash, so "work" becomes "work\\"; when the folder cannot be
    // made, the result is "\\" alone.
    return (CreateMissingFolderOrSay(folder, what) ? folder : std::string()) + "\\";
}

} // namespace winui
