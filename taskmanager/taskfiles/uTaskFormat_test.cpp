/*
 * Checks the ini-safe text forms on fixed and generated input. Comments must survive an encode and
 * decode unchanged, and a comment with a line break must come out with no CR or LF. Base64 is
 * checked on known pairs and on malformed text. The secret mark, and decimal reading with its
 * error text, are checked last.
 */
#include "taskmanager/taskfiles/uTaskErrors.h"
#include "taskmanager/taskfiles/uTaskFormat.h"

#include <gtest/gtest.h>

TEST(TaskFormat, CommentsRoundTripAndStayOneLine) {
    const std::string cases[] = {
        "plain comment",
        "two\r\nlines",
        "lone\nLF and lone\rCR",
        "C:\\new\\table\r\n",
        "\\lines: looks like the mark",
        "tab\there\r\ntrailing blank ",
        "\r\n",
        "",
    };
    for (const std::string &c : cases) {
        std::string stored = EncodeComment(c);
        // No CR or LF may remain in the stored form, so it fits on a single ini line.
        EXPECT_EQ(stored.find_first_of("\r\n"), std::string::npos) << c;
        EXPECT_EQ(DecodeComment(stored), c);
    }
}

TEST(TaskFormat, CommentsWithoutBreaksAreStoredAsTheyStand) {
    EXPECT_EQ(EncodeComment("C:\\new folder"), "C:\\new folder");
    EXPECT_EQ(DecodeComment("C:\\new folder"), "C:\\new folder");
    // Only a comment with a break gets the mark, and the CR and LF become the two-character
    // escapes \r and \n.
    EXPECT_EQ(EncodeComment("a\r\nb"), "\\lines:a\\r\\nb");
}

TEST(TaskFormat, Base64) {
    const std::pair<std::string, std::string> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"foobar", "Zm9vYmFy"},
        {std::string("\0\xff\x10", 3), "AP8Q"},
    };
    for (const auto &v : vectors) {
        EXPECT_EQ(Base64Encode(v.first), v.second);
        std::string back;
        EXPECT_TRUE(Base64Decode(v.second, back));
        EXPECT_EQ(back, v.first);
    }
    std::string out;
    // Each input is refused: "Zg=" is not a multiple of four long, "Z===" has three pad
    // characters, "Zg=a" and "Zg==Zg==" have data after the padding, "Zm9v!A==" has a character
    // outside the alphabet, and "=AAA" starts with padding.
    for (const char *bad : {"Zg=", "Z===", "Zg=a", "Zm9v!A==", "=AAA", "Zg==Zg=="})
        EXPECT_FALSE(Base64Decode(bad, out)) << bad;
}

TEST(TaskFormat, SecretMark) {
    EXPECT_TRUE(IsProtectedText("dpapi:AQID"));
    EXPECT_FALSE(IsProtectedText("plomek"));
    EXPECT_FALSE(IsProtectedText("DPAPI:x")); // the mark is case-sensitive
}

TEST(TaskFormat, DecimalIntegers) {
    EXPECT_EQ(StrToInt("3"), 3);
    try {
        StrToInt("abc");
        FAIL();
    } catch (const TaskValueError &e) {
        EXPECT_STREQ(e.what(), "'abc' is not a valid integer value");
    }
    // The task file's values carry no blanks around a number.
    EXPECT_THROW(StrToInt(" 3"), TaskValueError);
}

TEST(TaskFormat, RandomCommentsRoundTrip) {
    unsigned seed = 12345;
    // A linear congruential step with a fixed seed, so every run draws the same comments; it
    // yields bits 16 to 30, a value from 0 to 32767.
    auto next = [&] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7fff; };
    const char alphabet[] = "ab \t\r\n\\x:\"'";
    for (int i = 0; i < 3000; ++i) {
        std::string c;
        for (unsigned n = next() % 12; n > 0; --n)
            c += next() % 8 == 0 ? static_cast<char>(next() % 256)
                                 : alphabet[next() % (sizeof alphabet - 1)];
        const std::string stored = EncodeComment(c);
        ASSERT_EQ(DecodeComment(stored), c);
        // A comment stored as it stands is left to the other tests; only encoded forms are held to
        // these rules.
        if (stored != c) {
            // What the ini reader would drop must not be at the ends of a stored form.
            ASSERT_EQ(stored.find_first_of("\r\n"), std::string::npos);
            // The last byte must be above a blank, because the ini reader drops trailing blanks.
            ASSERT_GT(static_cast<unsigned char>(stored.back()), ' ');
        }
    }
}
