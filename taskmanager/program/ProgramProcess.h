// Test helpers for the real Kestrovane.exe beside the test program: started
// as a process of its own, its message box found and answered, and the
// real work folder under the Wine prefix's common application data folder
// kept out of the way while a test runs.
#ifndef KESTROVANE_PROGRAMPROCESS_H
#define KESTROVANE_PROGRAMPROCESS_H

#include <windows.h>

#include "testsupport/tempfolder.h"
#include "winui/handles.h"

#include <string>

class ProgramProcess {
public:
    ProgramProcess() = default;
    // Ends the process if it still runs.
    ~ProgramProcess();
    ProgramProcess(const ProgramProcess &) = delete;
    ProgramProcess &operator=(const ProgramProcess &) = delete;

    // Starts Kestrovane.exe, quoted, followed by a blank and params when
    // they are not empty.
    bool start(const std::string &params);
    // Handles the test program's own messages (a hand-over to a window of
    // the test is answered) until the process ends; its exit code, or
    // STILL_ACTIVE when it does not end.
    DWORD waitExit();
    DWORD id() const { return id_; }

private:
    winui::KernelHandle process_;
    DWORD id_ = 0;
};

// The visible message box of that process, waiting for it to show while
// handling the test's messages; null when none shows.
HWND WaitForBoxOf(DWORD processId);
// The visible top-level window of that class and caption; null when none
// shows.
HWND WaitForWindow(const char *className, const char *caption);
// The text of a message box.
std::string BoxText(HWND box);


// The work folder Kestrovane.exe forms in the prefix: an existing one is
// moved aside for the test and put back afterwards; what the test's copies
// made (the folder with empty Tasks and Log) is removed. When an existing
// one cannot be moved aside it stays, and path() then exists.
class RealWorkFolder {
public:
    RealWorkFolder();
    ~RealWorkFolder();
    RealWorkFolder(const RealWorkFolder &) = delete;
    RealWorkFolder &operator=(const RealWorkFolder &) = delete;

    // Without a trailing backslash.
    const std::string &path() const { return path_; }

private:
    std::string path_;
    std::string aside_;
    bool blocked_ = false; // an existing folder could not be moved aside
};

#endif
