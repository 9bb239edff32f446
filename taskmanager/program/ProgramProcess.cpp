/*
 * Test helpers that start Kestrovane.exe from the test program's own folder, wait for it to end or
 * for its windows to show, and read message box text. Each wait loop handles the test's own
 * messages between tries, so a hand-over sent to a window of the test is answered. RealWorkFolder
 * moves an existing work folder aside in its constructor. Its destructor removes the empty folders
 * a run left and moves the original back.
 */
#include "taskmanager/program/ProgramProcess.h"

#include "winui/app.h"
#include "winui/folders.h"

static std::string ProgramPath() {
    char path[MAX_PATH];
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder = path;
    // Keeps the folder up to and including the last backslash, so C:\t\tests.exe gives
    // C:\t\Kestrovane.exe.
    return folder.substr(0, folder.find_last_of('\\') + 1) + "Kestrovane.exe";
}

ProgramProcess::~ProgramProcess() {
    // A zero timeout only polls: WAIT_TIMEOUT means the process still runs, so it is ended with
    // exit code 1.
    if (process_ && WaitForSingleObject(process_.Get(), 0) == WAIT_TIMEOUT)
        TerminateProcess(process_.Get(), 1);
}

bool ProgramProcess::start(const std::string &params) {
    std::string exe = ProgramPath();
    std::string commandLine = "\"" + exe + "\"";
    if (!params.empty())
        commandLine += " " + params;
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    // The command line goes in as a writable buffer because CreateProcessA may change it.
    if (!CreateProcessA(exe.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &si, &pi))
        return false;
    // The thread handle is wrapped only so that it is closed on return; only the process handle is
    // kept.
    const winui::KernelHandle thread(pi.hThread);
    process_ = winui::KernelHandle(pi.hProcess);
    id_ = pi.dwProcessId;
    return true;
}

DWORD ProgramProcess::waitExit() {
    for (int i = 0; i < 1000; ++i) {
        const HANDLE process = process_.Get();
        // Returns when the process ends, when input arrives, or after 10 ms; it gives up after
        // 1000 rounds.
        DWORD got = MsgWaitForMultipleObjects(1, &process, FALSE, 10, QS_ALLINPUT);
        if (got == WAIT_OBJECT_0) {
            DWORD code = STILL_ACTIVE;
            GetExitCodeProcess(process, &code);
            return code;
        }
        winui::app().processMessages();
    }
    return STILL_ACTIVE;
}

struct BoxSearch {
    DWORD processId;
    HWND box;
};

static BOOL CALLBACK FindBox(HWND hwnd, LPARAM lp) {
    BoxSearch *search = reinterpret_cast<BoxSearch *>(lp);
    DWORD owner = 0;
    GetWindowThreadProcessId(hwnd, &owner);
    char cls[16] = {};
    GetClassNameA(hwnd, cls, sizeof cls);
    // #32770 is the dialog class used by message boxes; returning FALSE stops the search at the
    // first visible one.
    if (owner == search->processId && lstrcmpA(cls, "#32770") == 0 && IsWindowVisible(hwnd)) {
        search->box = hwnd;
        return FALSE;
    }
    return TRUE;
}

HWND WaitForBoxOf(DWORD processId) {
    for (int i = 0; i < 1000; ++i) {
        BoxSearch search{processId, nullptr};
        EnumWindows(FindBox, reinterpret_cast<LPARAM>(&search));
        if (search.box)
            return search.box;
        winui::app().processMessages();
        Sleep(10);
    }
    return nullptr;
}

HWND WaitForWindow(const char *className, const char *caption) {
    for (int i = 0; i < 1000; ++i) {
        HWND w = FindWindowA(className, caption);
        if (w && IsWindowVisible(w))
            return w;
        winui::app().processMessages();
        Sleep(10);
    }
    return nullptr;
}

std::string BoxText(HWND box) {
    // The text of a message box is its static control 0xFFFF.
    char text[256] = {};
    GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
    return text;
}

RealWorkFolder::RealWorkFolder() : path_(winui::CommonAppDataFolder() + "\\Kestrovane") {
    if (GetFileAttributesA(path_.c_str()) == INVALID_FILE_ATTRIBUTES)
        return;
    // The process ID in the name keeps the aside folders of different test processes apart.
    aside_ = path_ + ".before-test-" + std::to_string(GetCurrentProcessId());
    if (!MoveFileA(path_.c_str(), aside_.c_str()))
        blocked_ = true;
}

RealWorkFolder::~RealWorkFolder() {
    if (blocked_)
        return;
    // Only empty folders go: nothing but what the test's copies made.
    RemoveDirectoryA((path_ + "\\Tasks").c_str());
    RemoveDirectoryA((path_ + "\\Log").c_str());
    RemoveDirectoryA(path_.c_str());
    // aside_ stays empty when no folder existed at construction, so nothing is moved back.
    if (!aside_.empty())
        MoveFileA(aside_.c_str(), path_.c_str());
}
