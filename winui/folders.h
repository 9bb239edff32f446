// The folders both programs start from: the shell's common application data
// folder and the work folder each forms in it at start-up.
#ifndef WINUI_FOLDERS_H
#define WINUI_FOLDERS_H

#include <string>

namespace winui {

// The shell's common (all users) application data folder, created by the
// shell when missing; empty when the shell gives nothing.
std::string CommonAppDataFolder();

// Whether the path names an existing folder.
bool FolderExists(const std::string &path);

// Creates the folder (one level) unless it exists; whether it exists now.
bool CreateMissingFolder(const std::string &path);

// The same; when the folder can be neither found nor created, says
// what + "(" + path + ") failed!" in a plain box.
bool CreateMissingFolderOrSay(const std::string &path, const std::string &what);

// The work folder `folder` with a trailing backslash, created as above with
// `what` naming the failure. When it cannot be created, the work folder is
// a single backslash: the root of the current drive.
std::string FormWorkFolder(const std::string &folder, const std::string &what);

} // namespace winui

#endif
