// Start-up of Kestrovane: a second copy hands its task ID to the running
// one (or says that the program runs) and ends; the first copy forms its
// work folder, shows the splash screen when asked to, creates the scheduler
// module and the main window and runs the message loop.
#ifndef KESTROVANE_KESTROVANE_H
#define KESTROVANE_KESTROVANE_H

#include <windows.h>

#include <string>

struct StartupFolders {
    // Empty: the shell's common application data folder.
    std::string commonAppData;
};

// The whole program, given its command line; returns its exit code (0).
int KestrovaneMain(const std::string &commandLine,
                   const StartupFolders &folders = StartupFolders());

// Sends the ID to the running copy's main window and waits until its
// handler has returned.
void HandOver(HWND running, const std::string &id);

#endif
