// Kestrovane.exe itself: every copy a process of its own.
#include "ProgramProcess.h"
#include "windowtext.h"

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

} // namespace
