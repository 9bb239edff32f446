// Kestrovane.exe itself: every copy a process of its own.
#include "taskmanager/program/ProgramProcess.h"
#include "winui/windowtext.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace {

TEST(Program, FirstCopyRunsAndLaterCopiesHandOverOrSayItRuns) {
    RealWorkFolder work;
    ASSERT_FALSE(FolderExists(work.path()));
    ASSERT_EQ(FindWindowA("TfrmMain", "Kestrovane"), nullptr);

    ProgramProcess first;
    ASSERT_TRUE(first.start(""));
    HWND main = WaitForWindow("TfrmMain", "Kestrovane");
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(FolderExists(work.path() + "\\Tasks"));
    EXPECT_TRUE(FolderExists(work.path() + "\\Log"));

    // A scheduled start: hands over and ends without a window.
    ProgramProcess scheduled;
    ASSERT_TRUE(scheduled.start("\"12345\""));
    EXPECT_EQ(scheduled.waitExit(), 0u);

    ProgramProcess second;
    ASSERT_TRUE(second.start(""));
    HWND box = WaitForBoxOf(second.id());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(winui::WindowText(box), "Information");
    EXPECT_EQ(BoxText(box), "The program is running?");
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(second.waitExit(), 0u);

    EXPECT_EQ(FindWindowA("TfrmMain", "Kestrovane"), main);
    PostMessageA(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(first.waitExit(), 0u);
}

TEST(Program, ParameterWithoutRunningCopyEndsAndCreatesNothing) {
    RealWorkFolder work;
    ASSERT_FALSE(FolderExists(work.path()));
    ASSERT_EQ(FindWindowA("TfrmMain", "Kestrovane"), nullptr);
    ProgramProcess scheduled;
    ASSERT_TRUE(scheduled.start("12345"));
    EXPECT_EQ(scheduled.waitExit(), 0u);
    EXPECT_FALSE(FolderExists(work.path()));
}

// Windows asks every window whether the session may end, then tells them
// whether it does: an accepted log-off ends the program at once; one that
// MinimizeOnClose=1 refused leaves it running.
TEST(Program, AcceptedLogOffEndsItAndARefusedOneLeavesIt) {
    const struct {
        const char *minimizeOnClose;
        LRESULT answer;
    } cases[] = {{"0", TRUE}, {"1", FALSE}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.minimizeOnClose);
        RealWorkFolder work;
        ASSERT_FALSE(FolderExists(work.path()));
        ASSERT_TRUE(CreateDirectoryA(work.path().c_str(), nullptr));
        const std::string options = work.path() + "\\Options.ini";
        WriteBytes(options,
                   std::string("[General]\r\nMinimizeOnClose=") + c.minimizeOnClose + "\r\n");
        ProgramProcess program;
        ASSERT_TRUE(program.start(""));
        HWND main = WaitForWindow("TfrmMain", "Kestrovane");
        ASSERT_NE(main, nullptr);

        DWORD_PTR answer = 0;
        ASSERT_TRUE(SendMessageTimeoutA(main, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_NORMAL,
                                        5000, &answer));
        EXPECT_EQ(static_cast<LRESULT>(answer), c.answer);
        SendMessageTimeoutA(main, WM_ENDSESSION, c.answer, ENDSESSION_LOGOFF, SMTO_NORMAL, 5000,
                            &answer);
        if (c.answer) {
            EXPECT_EQ(program.waitExit(), 0u);
            EXPECT_FALSE(IsWindow(main));
        } else {
            // Still there and answering.
            EXPECT_TRUE(SendMessageTimeoutA(main, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &answer));
            EXPECT_TRUE(IsWindowVisible(main));
        }
        DeleteFileA(options.c_str()); // the copy still running ends with `program`
    }
}

} // namespace
