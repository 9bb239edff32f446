/*
 * Checks that ID drawing redraws on a textual clash and asks for the right bounds, that drawn IDs
 * are digits of a valid length, and that only digit strings pass as IDs. It also checks that every
 * task file path needs an ID.
 */
#include "taskmanager/taskfiles/uTaskErrors.h"
#include "taskmanager/taskfiles/uTaskId.h"
#include "taskmanager/taskfiles/uTaskRecord.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

// Hands out a fixed sequence of draws and records the bounds asked for.
struct ScriptedDraw {
    // The scripted results, returned in order.
    std::vector<unsigned> values;
    // The maxValue of each call, in call order.
    std::vector<unsigned> bounds;
    size_t next = 0;
    unsigned operator()(unsigned maxValue) {
        bounds.push_back(maxValue);
        // at() throws when more draws are made than scripted, so an unexpected extra draw fails
        // the test.
        return values.at(next++);
    }
};

} // namespace

TEST(TaskId, ClashIsByTextAndDrawsAgain) {
    // 1 then 23 made task "123"; 12 then 3 give the same text and must be redrawn.
    ScriptedDraw draw;
    // The first pair gives "123", which is taken, and the second pair gives "045".
    draw.values = {12, 3, 0, 45};
    std::set<std::string> existing = {"123"};
    std::string id = DrawTaskId(std::ref(draw), NewTaskSecondMax,
                                [&](const std::string &s) { return existing.count(s) > 0; });
    EXPECT_EQ(id, "045"); // a first number 0 keeps its zero in front of the second
    // Each try draws the first number with bound 65534 and then the second with secondMax.
    EXPECT_EQ(draw.bounds, (std::vector<unsigned>{65534, 511, 65534, 511}));
}

TEST(TaskId, LeadingZeroIdIsAnotherIdThanWithout) {
    ScriptedDraw draw;
    draw.values = {0, 123};
    std::set<std::string> existing = {"123"};
    EXPECT_EQ(DrawTaskId(std::ref(draw), DuplicateSecondMax,
                         [&](const std::string &s) { return existing.count(s) > 0; }),
              "0123");
    EXPECT_EQ(draw.bounds, (std::vector<unsigned>{65534, 255}));
}

TEST(TaskId, ClockSeededDrawStaysInRangeAndReachesBothEnds) {
    std::set<unsigned> seen;
    for (int i = 0; i < 2000; ++i) {
        unsigned v = ClockSeededDraw(3);
        ASSERT_LE(v, 3u);
        seen.insert(v);
    }
    // With 2000 draws over four values, every value from 0 to 3 should appear at least once.
    EXPECT_EQ(seen.size(), 4u);
    for (int i = 0; i < 2000; ++i)
        ASSERT_LE(ClockSeededDraw(65534), 65534u);
}

TEST(TaskId, DrawnIdsAreDigitsOfTheRightLength) {
    for (int i = 0; i < 500; ++i) {
        std::string id = DrawTaskId(ClockSeededDraw, NewTaskSecondMax,
                                    [](const std::string &) { return false; });
        // The first number has 1 to 5 digits (up to 65534) and the second 1 to 3 (up to 511), so
        // an ID is 2 to 8 digits long.
        ASSERT_GE(id.size(), 2u);
        ASSERT_LE(id.size(), 8u);
        ASSERT_EQ(id.find_first_not_of("0123456789"), std::string::npos) << id;
    }
}

TEST(TaskId, OnlyDecimalDigitsFormAnId) {
    const struct {
        const char *id;
        bool valid;
    } cases[] = {
        {"0", true},      {"0123", true},    {"6553411", true}, {"", false},
        {"12a", false},   {"1&calc", false}, {"%PATH%", false}, {"1 2", false},
        {"..\\1", false}, {"\xb2", false},   {"-1", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsTaskId(c.id), c.valid) << c.id;
}

TEST(TaskFilePaths, FormedFromTheIdAndNeverWithoutOne) {
    const struct {
        std::string (*path)(const std::string &, const std::string &);
        const char *formed;
    } cases[] = {
        {TaskFilePath, "C:\\W\\Tasks\\4711.txt"},
        {CommandFilePath, "C:\\W\\Tasks\\4711.cmd"},
        {ConfFilePath, "C:\\W\\Tasks\\4711.conf"},
        {LogFilePath, "C:\\W\\Log\\4711.txt"},
    };
    for (const auto &c : cases) {
        // Each path joins the work folder, given with its trailing backslash, the Tasks or Log
        // folder, the ID and the extension.
        EXPECT_EQ(c.path("C:\\W\\", "4711"), c.formed);
        // Without an ID it would be a file of no task, such as Tasks\.txt.
        EXPECT_THROW(c.path("C:\\W\\", ""), TaskValueError) << c.formed;
    }
}
