#include "taskmanager/program/uGlobal.h"

#include <gtest/gtest.h>

namespace {

TEST(FirstParam, FollowsTheClassLibraryRule) {
    const struct {
        const char *commandLine;
        const char *param;
    } cases[] = {
        {"", ""},
        {"Kestrovane.exe", ""},
        {"Kestrovane.exe   ", ""},
        {"Kestrovane.exe 12345", "12345"},
        {"\"C:\\Program Files\\Kestrovane\\Kestrovane.exe\" \"12345\"", "12345"},
        // Only the first parameter counts; tabs and other control
        // characters separate like blanks.
        {"Kestrovane.exe 12 34", "12"},
        {"Kestrovane.exe\t12\t34", "12"},
        {"Kestrovane.exe \00112\03734", "12"},
        // Quotes keep blanks and disappear, also inside a parameter.
        {"Kestrovane.exe \" 12345 \" 6", " 12345 "},
        {"Kestrovane.exe a\"b c\"d", "ab cd"},
        {"Kestrovane.exe \"12345", "12345"},
        // A backslash is an ordinary character, also before a quote.
        {"Kestrovane.exe \"C:\\dir\\\" 5", "C:\\dir\\"},
        {"Kestrovane.exe a\\\"b c\"", "a\\b c"},
        // An empty parameter is skipped.
        {"Kestrovane.exe \"\" 12345", "12345"},
        {"Kestrovane.exe \"\"", ""},
        // The program name is quoted by the same rule.
        {"\"C:\\a b\\Kestrovane.exe\"12345 6", "6"},
        // 8-bit characters are no blanks.
        {"Kestrovane.exe \35112", "\35112"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FirstParam(c.commandLine), c.param) << c.commandLine;
}

} // namespace
