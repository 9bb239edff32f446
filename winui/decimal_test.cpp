#include "winui/decimal.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using winui::DecimalBlanks;

// Each caller's rules: the options file and the task file refuse blanks, a
// spin edit trims them; none of them takes anything but a whole decimal
// integer within int.
TEST(DecimalInt, ReadsOnlyWholeDecimalIntegersWithinInt) {
    const std::optional<int> none;
    const struct {
        const char *text;
        std::optional<int> refused; // the options file, the task file
        std::optional<int> trimmed; // a spin edit
    } cases[] = {
        {"0", 0, 0},
        {"1", 1, 1},
        {"2", 2, 2},
        {"7", 7, 7},
        {"-1", -1, -1},
        {"+1", 1, 1},
        {"+2", 2, 2},
        {"007", 7, 7},
        {"2147483647", INT_MAX, INT_MAX},
        {"-2147483648", INT_MIN, INT_MIN},
        // Blanks and control characters around the number.
        {"1 ", none, 1},
        {" 1", none, 1},
        {" -3 ", none, -3},
        {"\t42\r\n", none, 42},
        {"- 3", none, none},
        {"1 2", none, none},
        {" ", none, none},
        // No integer.
        {"", none, none},
        {"x", none, none},
        {"1a", none, none},
        {"1abc", none, none},
        {"1.0", none, none},
        {"-", none, none},
        {"+", none, none},
        {"--1", none, none},
        {"0x1", none, none},
        // Beyond int is no integer either: it must not wrap round to a
        // value that means "on".
        {"2147483648", none, none},
        {"-2147483649", none, none},
        {"4294967297", none, none},
        {"99999999999", none, none},
        {"99999999999999999999", none, none},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(winui::ParseDecimalInt(c.text, DecimalBlanks::Refused), c.refused)
            << '"' << c.text << '"';
        EXPECT_EQ(winui::ParseDecimalInt(c.text, DecimalBlanks::Trimmed), c.trimmed)
            << '"' << c.text << '"';
    }
}

} // namespace
