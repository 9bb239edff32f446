/*
 * Tests LineSplitter by feeding streams cut into reads and comparing the tagged reports, first
 * against fixed cases, then, for every two-point cut of a stream, against the complete lines of
 * the uncut stream.
 */
#include "taskmanager/runner/LineSplitter.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Reports as "E:text" (otEntireLine) and "B:text" (otBeginningOfLine).
std::vector<std::string> Split(const std::vector<std::string> &reads) {
    std::vector<std::string> reports;
    // Tags each report so one vector of strings holds both order and type.
    LineReport record = [&](const std::string &line, TOutputType type) {
        reports.push_back((type == otEntireLine ? "E:" : "B:") + line);
    };
    LineSplitter splitter;
    for (const std::string &r : reads)
        splitter.Feed(r.data(), r.size(), record);
    // Finish runs after the last read, so cases that end without a line end still see the whole
    // last line.
    splitter.Finish(record);
    return reports;
}

// Built from an explicit length, as a string literal with zero bytes would otherwise end at its
// first zero.
std::string Bytes(const char *s, size_t n) {
    return std::string(s, n);
}

} // namespace

TEST(LineSplitter, ReportsByReads) {
    const struct {
        const char *name;
        std::vector<std::string> reads;
        std::vector<std::string> reports;
    } cases[] = {
        {"LF, CR and CR LF end lines", {"a\nb\rc\r\nd\n"}, {"E:a", "E:b", "E:c", "E:d"}},
        {"empty lines are kept", {"\n\r\n\r\n\nx\n"}, {"E:", "E:", "E:", "E:", "E:x"}},
        {"LF CR is two line ends", {"a\n\rb\n"}, {"E:a", "E:", "E:b"}},
        {"a line in two reads", {"hel", "lo\n"}, {"B:hel", "E:hello"}},
        {"a line in three reads", {"he", "ll", "o\n"}, {"B:he", "B:hell", "E:hello"}},
        {"a read ending in a new line's beginning", {"a\nbe", "gun\n"}, {"E:a", "B:be", "E:begun"}},
        {"CR LF split over two reads", {"a\r", "\nb\n"}, {"E:a", "E:b"}},
        {"CR then CR LF over reads", {"a\r", "\r", "\nb"}, {"E:a", "E:", "B:b", "E:b"}},
        {"last line without end", {"one\ntwo"}, {"E:one", "B:two", "E:two"}},
        {"last line ends in CR", {"one\r"}, {"E:one"}},
        {"zero bytes are dropped", {Bytes("a\0b\0\n\0", 6)}, {"E:ab"}},
        {"a read of zero bytes only adds nothing",
         {"ab", Bytes("\0\0", 2), "c\n"},
         {"B:ab", "E:abc"}},
        {"a zero byte between CR and LF", {Bytes("a\r\0\nb\n", 6)}, {"E:a", "E:b"}},
        {"no output", {}, {}},
        {"empty reads", {"", ""}, {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Split(c.reads), c.reports) << c.name;
}

// However the stream is cut into reads, the complete lines are the same, and
// every beginning reported is a beginning of the line reported whole next.
TEST(LineSplitter, AnyCutGivesTheSameLines) {
    const std::string streams[] = {
        "first\r\nsecond\rthird\n\n\r\nlast",
        Bytes("a\0\r\n\0b\r\r\n\n\0", 11),
        "     70 65 61 70 20 70 61 73 73                        peap pass       \n",
    };
    for (const std::string &s : streams) {
        std::vector<std::string> whole;
        // The reference is the complete lines of the stream fed as one single read.
        for (const std::string &r : Split({s}))
            if (r[0] == 'E')
                whole.push_back(r);
        // i and j range over every pair of cuts, including an empty first, middle or last read;
        // for example, i=j=0 feeds two empty reads and then the whole stream.
        for (size_t i = 0; i <= s.size(); ++i)
            for (size_t j = i; j <= s.size(); ++j) {
                std::vector<std::string> reports =
                    Split({s.substr(0, i), s.substr(i, j - i), s.substr(j)});
                std::vector<std::string> entire;
                std::string beginning;
                for (const std::string &r : reports) {
                    if (r[0] == 'B') {
                        // Only the latest beginning is kept, as it must be a prefix of the next
                        // complete line.
                        beginning = r.substr(2);
                        continue;
                    }
                    // Comparing beginning.size() characters checks the prefix, and an empty
                    // beginning always matches.
                    EXPECT_EQ(r.compare(2, beginning.size(), beginning), 0) << i << "," << j;
                    beginning.clear();
                    entire.push_back(r);
                }
                // Splitting must not change the complete lines, wherever the cuts fall.
                EXPECT_EQ(entire, whole) << "cut at " << i << " and " << j;
            }
    }
}
