/*
 * Checks on real files how a read trims, quotes, matches names and cuts long values. It also
 * checks that writes replace in place, add keys and sections, and raise TaskFileError for a
 * missing folder or a read-only file.
 */
#include "taskmanager/taskfiles/TaskTestDir.h"
#include "taskmanager/taskfiles/uTaskErrors.h"
#include "taskmanager/taskfiles/uTaskIni.h"

#include <gtest/gtest.h>

#include <windows.h>

TEST(TaskIni, PlatformReadingRules) {
    TaskTestDir dir;
    const std::string path = dir.WorkDir() + "Tasks\\1.txt";
    // Each line tests one reading rule, and the Name line is longer than a read returns.
    WriteBytes(path, "[Network]\r\n"
                     "SSID =  spaced out  \r\n"
                     "identity=\"quoted\"\r\n"
                     "anon='single'\r\n"
                     "half=\"half\r\n"
                     "identity=second wins not\r\n"
                     "[Task]\r\n"
                     "Name=" +
                         std::string(3000, 'x') + "\r\n");
    const struct {
        const char *section, *key, *value;
    } cases[] = {
        {"network", "ssid", "spaced out"}, // names without regard to case, blanks dropped
        {"NETWORK", "Identity", "quoted"}, // one pair of quotes dropped, first key wins
        {"Network", "anon", "single"},     {"Network", "half", "\"half"},
        {"Network", "missing", "default"}, {"Nosection", "ssid", "default"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IniReadString(path, c.section, c.key, "default"), c.value) << c.key;
    // The 3000-character value comes back cut to IniValueMax.
    EXPECT_EQ(IniReadString(path, "Task", "Name", ""), std::string(IniValueMax, 'x'));
    // A file that does not exist gives the default.
    EXPECT_EQ(IniReadString(dir.WorkDir() + "Tasks\\none.txt", "Task", "Name", "dflt"), "dflt");
}

TEST(TaskIni, WritingKeepsOtherKeysAndFailsLoudly) {
    TaskTestDir dir;
    const std::string path = dir.WorkDir() + "Tasks\\2.txt";
    WriteBytes(path, "[Task]\r\nName=old\r\nLastRunTime=12/17/2026 5:00:00 AM\r\nOwn=kept\r\n");
    // Names match without regard to case, so this replaces Name in place.
    IniWriteString(path, "task", "NAME", "new");
    // An empty value writes "Creator=" and reads back as empty, not as the default.
    IniWriteString(path, "Task", "Creator", "");
    // A section not yet in the file is added after the existing ones.
    IniWriteString(path, "Options", "-a", "10.0.0.1");
    EXPECT_EQ(IniReadString(path, "Task", "Name", ""), "new");
    EXPECT_EQ(IniReadString(path, "Task", "LastRunTime", ""), "12/17/2026 5:00:00 AM");
    EXPECT_EQ(IniReadString(path, "Task", "Own", ""), "kept");
    EXPECT_EQ(IniReadString(path, "Task", "Creator", "dflt"), "");
    EXPECT_EQ(IniReadString(path, "Options", "-a", ""), "10.0.0.1");
    const std::string text = ReadBytes(path);
    EXPECT_NE(text.find("Creator=\r\n"), std::string::npos) << text;
    EXPECT_LT(text.find("[Task]"), text.find("[Options]"));

    // A missing folder, and a read-only file, which keeps its text.
    const std::string bad = dir.WorkDir() + "NoSuchFolder\\3.txt";
    const std::string readOnly = dir.WorkDir() + "Tasks\\4.txt";
    WriteBytes(readOnly, "[Task]\r\nName=kept\r\n");
    // The read-only attribute makes the write fail.
    SetFileAttributesA(readOnly.c_str(), FILE_ATTRIBUTE_READONLY);
    for (const std::string &p : {bad, readOnly}) {
        try {
            IniWriteString(p, "Task", "LastRunTime", "3");
            ADD_FAILURE() << "no error for " << p;
        } catch (const TaskFileError &e) {
            EXPECT_EQ(std::string(e.what()), "Unable to write to " + p);
        }
    }
    // The refused write left the read-only file's text unchanged.
    EXPECT_EQ(ReadBytes(readOnly), "[Task]\r\nName=kept\r\n");
    // The attribute is cleared so the file is no longer read-only after the test.
    SetFileAttributesA(readOnly.c_str(), FILE_ATTRIBUTE_NORMAL);
}
