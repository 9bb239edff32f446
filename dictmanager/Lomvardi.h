// Start-up of Lomvardi: one running copy, the work folder and its
// dictionary folder, the old dictionary folder beside the program moved in,
// then the main window and the message loop.
#ifndef DICTMANAGER_LOMVARDI_H
#define DICTMANAGER_LOMVARDI_H

#include <string>

struct StartupFolders {
    // Empty: the shell's common application data folder.
    std::string commonAppData;
    // Folder of the program with a trailing backslash; empty: the
    // executable's own folder.
    std::string programFolder;
};

// The whole program; returns its exit code (0).
int LomvardiMain(const StartupFolders &folders = StartupFolders());

// Moves what source names (a path, or a folder and a pattern such as
// "*.*") into the folder target with the shell's file operation, so the
// shell asks its own questions and shows its own errors.
void ShellMoveFiles(const std::string &source, const std::string &target);

#endif
