#include "uSettings.h"

#include "TaskTestDir.h"
#include "tempfolder.h"

#include <gtest/gtest.h>

namespace {

TEST(StrToIntDef, ReadsOnlyWholeDecimalIntegers) {
    const struct {
        const char *text;
        int value;
    } integers[] = {{"1", 1},
                    {"2", 2},
                    {"0", 0},
                    {"-1", -1},
                    {"+1", 1},
                    {"007", 7},
                    {"2147483647", 2147483647},
                    {"-2147483648", -2147483647 - 1}};
    for (const auto &c : integers)
        EXPECT_EQ(StrToIntDef(c.text, 99), c.value) << '"' << c.text << '"';

    // Out of range is no integer either: it must not wrap round to a value
    // that means "on".
    const char *notIntegers[] = {
        "",  "x",   "1abc", "1 ",         " 1",          "1.0",        "-",
        "+", "--1", "0x1",  "2147483648", "-2147483649", "4294967297", "99999999999999999999"};
    for (const char *text : notIntegers)
        EXPECT_EQ(StrToIntDef(text, 99), 99) << '"' << text << '"';
}

TEST(ReadOptionInteger, ReadsGeneralWithZeroForAnythingElse) {
    TaskTestDir dir;
    std::string ini = dir.WorkDir() + "Options.ini";
    EXPECT_EQ(ReadOptionInteger(ini, OptionSplash), 0); // no file

    WriteBytes(ini, "[General]\r\n"
                       "Launch=1\r\n"
                       "Splash = 2 \r\n"
                       "Minimize=1abc\r\n"
                       "MinimizeOnClose=\"1\"\r\n"
                       "[Other]\r\n"
                       "Extra=1\r\n");
    EXPECT_EQ(ReadOptionInteger(ini, OptionLaunch), 1);
    EXPECT_EQ(ReadOptionInteger(ini, OptionSplash), 2); // blanks around a value go
    EXPECT_EQ(ReadOptionInteger(ini, OptionMinimize), 0);
    EXPECT_EQ(ReadOptionInteger(ini, OptionMinimizeOnClose), 1); // as the profile API reads it
    // Another section's key; a key in another case.
    EXPECT_EQ(ReadOptionInteger(ini, "Extra"), 0);
    EXPECT_EQ(ReadOptionInteger(ini, "splash"), 2);
    EXPECT_EQ(ReadOptionInteger(ini, "Missing"), 0);
}

} // namespace
