/*
 * Table-driven checks of how text is split into rows, joined and given CR LF breaks. The cases
 * cover each kind of break, trailing breaks, empty rows and text after an embedded NUL.
 */
#include "winui/textfile.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Rows = std::vector<std::string>;

// Each case is one text and the rows it must split into.
TEST(TextRows, SplitAtEveryKindOfLineBreakAndStopAtNul) {
    const struct {
        const char *name;
        std::string text;
        Rows rows;
    } cases[] = {
        {"empty", "", {}},
        {"no break at end", "a\r\nb", {"a", "b"}},
        {"break at end adds no row", "a\r\nb\r\n", {"a", "b"}},
        {"lone LF and CR", "a\nb\rc", {"a", "b", "c"}},
        {"LF CR is two breaks", "a\n\rb", {"a", "", "b"}},
        {"empty rows kept", "\r\n\r\nx\r\n\r\n", {"", "", "x", ""}},
        {"NUL ends the text", std::string("a\r\nb\0c\r\nd", 10), {"a", "b"}},
    };
    // The streamed name tells which case failed.
    for (const auto &c : cases)
        EXPECT_EQ(winui::SplitRows(c.text), c.rows) << c.name;
}

TEST(TextRows, JoinPutsCrLfAfterEveryRow) {
    EXPECT_EQ(winui::JoinRows({}), "");
    EXPECT_EQ(winui::JoinRows({"a", "", "b"}), "a\r\n\r\nb\r\n");
}

TEST(TextRows, AdjustLineBreaksMakesCrLfAndAddsNothingAtTheEnd) {
    EXPECT_EQ(winui::AdjustLineBreaks("a\nb\rc\r\nd"), "a\r\nb\r\nc\r\nd");
    EXPECT_EQ(winui::AdjustLineBreaks("a\n\n"), "a\r\n\r\n");
    // The length 6 keeps the NUL and the "z\n" after it in the string, and they must vanish; a
    // plain literal would already stop at the NUL.
    EXPECT_EQ(winui::AdjustLineBreaks(std::string("x\ny\0z\n", 6)), "x\r\ny");
}

} // namespace
