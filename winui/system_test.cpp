/*
 * Checks the path and user-name functions against sources of their own: the file on disk and the
 * USERNAME environment variable.
 */
#include "winui/system.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>

namespace {

TEST(System, ProgramFolderHoldsTheRunningProgram) {
    const std::string path = winui::ProgramPath();
    const std::string folder = winui::ProgramFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '\\');
    // This holds only while the test program is built as winui_tests.exe.
    EXPECT_EQ(path, folder + "winui_tests.exe");
    EXPECT_NE(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST(System, UserNameIsTheSessionsWhole) {
    // The environment is an independent source of the same name.
    const char *session = std::getenv("USERNAME");
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(winui::WindowsUserName(), session);
}

} // namespace
