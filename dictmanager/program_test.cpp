// The shipped program itself, started as separate processes.
#include "testsupport/tempfolder.h"
#include "winui/app.h"
#include "winui/folders.h"
#include "winui/system.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace {

// Owns the handles of one started child process. The destructor terminates a child that is still
// running, so a failed assertion does not leave it behind, and then closes both handles.
struct Process {
    PROCESS_INFORMATION pi{};
    bool start(const std::string &exe) {
        STARTUPINFOA si{};
        si.cb = sizeof si;
        std::string cmd = "\"" + exe + "\"";
        // The command line is the quoted path alone. CreateProcessA may write into that buffer, so
        // a mutable string is passed.
        return CreateProcessA(exe.c_str(), &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                              &si, &pi) != FALSE;
    }
    DWORD waitExit(DWORD ms) {
        // STILL_ACTIVE comes back on a timeout, so a check for exit code 0 fails instead of
        // hanging.
        DWORD code = STILL_ACTIVE;
        if (WaitForSingleObject(pi.hProcess, ms) == WAIT_OBJECT_0)
            GetExitCodeProcess(pi.hProcess, &code);
        return code;
    }
    ~Process() {
        if (pi.hProcess) {
            if (WaitForSingleObject(pi.hProcess, 0) == WAIT_TIMEOUT)
                TerminateProcess(pi.hProcess, 1);
            CloseHandle(pi.hProcess);
            CloseHandle(pi.hThread);
        }
    }
};

HWND WaitForWindow(const char *cls, const char *caption) {
    // Polls every 10 ms, up to 1000 times (about ten seconds), for a visible top-level window with
    // this class and caption.
    for (int i = 0; i < 1000; ++i) {
        HWND w = FindWindowA(cls, caption);
        if (w && IsWindowVisible(w))
            return w;
        Sleep(10);
    }
    return nullptr;
}

std::string ProgramPath() {
    return winui::ProgramFolder() + "Lomvardi.exe";
}

TEST(Program, SecondCopyReportsTheRunningOneAndEnds) {
    std::string work = winui::CommonAppDataFolder() + "\\Quintarel";
    // Remembered so that only a work folder this test created is removed at the end.
    bool hadWork = FolderExists(work);

    Process first;
    ASSERT_TRUE(first.start(ProgramPath()));
    HWND main = WaitForWindow("TfrmDictMain", "Dictionary Manager");
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(FolderExists(work + "\\dictionary"));

    Process second;
    ASSERT_TRUE(second.start(ProgramPath()));
    // The plain box, captioned with the default title: the program's name.
    HWND box = WaitForWindow("#32770", "Lomvardi");
    ASSERT_NE(box, nullptr);
    char text[128] = {};
    GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
    EXPECT_STREQ(text, "Application Already Running");
    // Enter dismisses the box, after which the second copy is expected to exit with code 0.
    PostMessageA(box, WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_EQ(second.waitExit(10000), 0u);

    // WM_CLOSE lets the first copy close its main window and end with code 0.
    PostMessageA(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(first.waitExit(10000), 0u);
    if (!hadWork)
        RemoveTree(work);
}

} // namespace
