// The log rewrite at the end of a run: the new lines follow the log's own
// bytes, which all stay.
#include "taskmanager/program/uTaskLogFile.h"

#include "testsupport/tempfolder.h"

#include <gtest/gtest.h>

TEST(TaskLogFile, NewLinesFollowEveryByteTheLogHeld) {
    const struct {
        const char *name;
        std::string old; // "<missing>": no log yet
        std::string written;
    } cases[] = {
        {"no log yet", "<missing>", ""},
        {"an empty log", "", ""},
        {"a log of CR LF lines", "run 1\r\nend\r\n", "run 1\r\nend\r\n"},
        // Once, the rewrite cut the log at its first zero byte.
        {"zero bytes", std::string("a\0b\r\n\0\r\nc\r\n", 10),
         std::string("a\0b\r\n\0\r\nc\r\n", 10)},
        {"other line ends", "lf\ncr\rcrlf\r\n\n", "lf\ncr\rcrlf\r\n\n"},
        {"a last line without its end", "a\r\nlast", "a\r\nlast\r\n"},
    };
    TempFolder folder;
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.path() + "\\log" + std::to_string(++n) + ".txt";
        if (c.old != "<missing>")
            WriteBytes(path, c.old);
        AppendLogLines(path, {"new 1", "", "new 3"});
        EXPECT_EQ(ReadBytes(path), c.written + "new 1\r\n\r\nnew 3\r\n");
    }
}
