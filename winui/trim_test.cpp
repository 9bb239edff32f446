/*
 * Checks Trim on mixed blanks and control bytes, an all-blank string and 8-bit letters.
 */
#include "winui/trim.h"

#include <gtest/gtest.h>

namespace {

TEST(TextRows, TrimDropsBlanksAndControlCharacters) {
    EXPECT_EQ(winui::Trim(" \t\r\n a b \x01\x1f "), "a b");
    EXPECT_EQ(winui::Trim("   "), "");
    EXPECT_EQ(winui::Trim("\xe9t\xe9"), "\xe9t\xe9"); // 8-bit letters stay
}

} // namespace
