// The command and configuration files in code pages this machine does not
// use: the conversions are checked, and a value that cannot be carried is
// refused by name before anything is written.
#include "taskmanager/taskfiles/TaskTestDir.h"
#include "taskmanager/taskfiles/uTaskCodePages.h"
#include "taskmanager/taskfiles/uTaskErrors.h"
#include "taskmanager/taskfiles/uTaskFiles.h"

#include <gtest/gtest.h>

namespace {

TaskRecord Sample() {
    TaskRecord r;
    r.WizardMode = "NEW";
    r.TaskID = "300";
    r.edtTaskName = "code pages";
    r.edtSecret = "s";
    r.edtSSID = "lab";
    r.edtIdentity = "bob";
    r.edtPassword = "pw";
    return r;
}

class TaskCodePages : public ::testing::Test {
protected:
    TaskTestDir dir;
    TaskContext ctx;

    void SetUp() override {
        ctx.WorkDir = dir.WorkDir();
        ctx.ProgramDir = "C:\\Kestrovane\\";
    }
    std::string CommandFile() { return ReadBytes(CommandFilePath(dir.WorkDir(), "300")); }
    std::string ConfFile() { return ReadBytes(ConfFilePath(dir.WorkDir(), "300")); }
};

} // namespace

TEST_F(TaskCodePages, CommandFileInAUtf8ConsoleCodePage) {
    // With the console in UTF-8 the unchecked conversion failed and wrote an
    // empty command file; now the line is written in UTF-8.
    ctx.AnsiCodePage = 1252;
    ctx.CommandCodePage = CP_UTF8;
    TaskRecord r = Sample();
    r.edtSecret = "s\xe9"
                  "cret";
    r.edtConnectInfo = "CONNECT caf\xe9";
    ASSERT_EQ(SaveTask(r, ctx), 1);
    const std::string cmd = CommandFile();
    EXPECT_EQ(cmd.rfind("\"C:\\Kestrovane\\eapol_test.exe\" -c\"", 0), 0u) << cmd;
    EXPECT_NE(cmd.find(" -s\"s\xc3\xa9"
                       "cret\" "),
              std::string::npos)
        << cmd;
    EXPECT_NE(cmd.find(" -C\"CONNECT caf\xc3\xa9\" "), std::string::npos) << cmd;
}

TEST_F(TaskCodePages, TrailingBackslashesCountedByAnsiCharacters) {
    // Shift-JIS 0x83 0x5C is one character whose second byte is 0x5C.
    ctx.AnsiCodePage = 932;
    ctx.CommandCodePage = 932;
    TaskRecord r = Sample();
    r.edtSecret = "\x83\x5c";
    r.edtConnectInfo = "\x83\x5c\\";
    ASSERT_EQ(SaveTask(r, ctx), 1);
    const std::string cmd = CommandFile();
    EXPECT_NE(cmd.find(" -s\"\x83\x5c\" "), std::string::npos) << cmd;
    EXPECT_NE(cmd.find(" -C\"\x83\x5c\\\\\" "), std::string::npos) << cmd;
}

TEST_F(TaskCodePages, ValueThatCannotBeConvertedIsRefusedByName) {
    const struct {
        UINT ansi;
        UINT command;
        std::string TaskRecord::*value;
        const char *text;
        const char *message;
    } cases[] = {
        // A lead byte with no second byte is not Shift-JIS text.
        {932, 932, &TaskRecord::edtSecret, "se\x83",
         "The shared secret with the authentication server holds bytes that are not text in "
         "the code page 932"},
        {932, 932, &TaskRecord::edtPassword, "pw\x83",
         "The password holds bytes that are not text in the code page 932"},
        {932, CP_UTF8, &TaskRecord::edtprivate_key_passwd, "k\x83",
         "The password for the private key file holds bytes that are not text"},
        // The euro sign is in Windows-1252 but not in the DOS code page 437.
        {1252, 437, &TaskRecord::edtSecret, "euro \x80",
         "The shared secret with the authentication server holds a character that the "
         "command interpreter cannot read"},
        {1252, 437, &TaskRecord::edtConnectInfo, "\x80",
         "The RADIUS Connect-Info holds a character that the command interpreter cannot read"},
    };
    for (const auto &c : cases) {
        ctx.AnsiCodePage = c.ansi;
        ctx.CommandCodePage = c.command;
        TaskRecord r = Sample();
        r.edtprivate_key = "C:\\k.pem";
        r.*(c.value) = c.text;
        try {
            SaveTask(r, ctx);
            ADD_FAILURE() << c.message;
        } catch (const TaskValueError &e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
            EXPECT_EQ(std::string(e.what()).find(c.text), std::string::npos) << "shows the value";
        }
        EXPECT_FALSE(FileExists(TaskFilePath(dir.WorkDir(), "300"))) << c.message;
        EXPECT_FALSE(FileExists(CommandFilePath(dir.WorkDir(), "300"))) << c.message;
    }
}

TEST_F(TaskCodePages, ConfigurationFileHasUtf8PasswordsAndIdentities) {
    ctx.AnsiCodePage = 1252;
    TaskRecord r = Sample();
    r.edtIdentity = "j\xfcrgen";
    r.edtPassword = "p\xe4ss";
    r.edtprivate_key = "C:\\k.pem";
    r.edtprivate_key_passwd = "cl\xe9";
    ASSERT_EQ(SaveTask(r, ctx), 1);
    const std::string conf = ConfFile();
    for (const char *line :
         {"identity=6ac3bc7267656e", "password=70c3a47373", "private_key_passwd=636cc3a9"})
        EXPECT_NE(conf.find(std::string("\r\n") + line + "\r\n"), std::string::npos) << line;
}

// The command interpreter counts the line's characters as it reads them
// (UTF-16): a character of UTF-8 counts once however many bytes it has
// (twice beyond the first 65,536), as a two-byte one of Shift-JIS does.
TEST(TaskCommandLineLength, CountedInCharactersOfTheCodePage) {
    const struct {
        UINT codePage; // ANSI and console alike
        const char *character;
        size_t counts;
    } cases[] = {
        {CP_UTF8, "\xc3\xa9", 1},         // e acute
        {CP_UTF8, "\xe2\x82\xac", 1},     // euro sign
        {CP_UTF8, "\xf0\x9f\x94\x91", 2}, // a key, beyond the first 65,536
        {932, "\x83\x5c", 1},
        {1252, "\xe9", 1},
    };
    const char programDir[] = "C:\\Kestrovane\\";
    const char confPath[] = "C:\\ProgramData\\Kestrovane\\Tasks\\300.conf";
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.codePage) + " " + c.character);
        const TaskTextCodec codec = CodePageCodec(c.codePage, c.codePage);
        TaskRecord r = Sample();
        r.edtConnectInfo = "x";
        const size_t others = BuildCommandLine(r, programDir, confPath, codec).size() - 1;
        const size_t fit = (CommandLineMax - others) / c.counts;
        r.edtConnectInfo.clear();
        for (size_t i = 0; i < fit; ++i)
            r.edtConnectInfo += c.character;
        std::string line;
        EXPECT_NO_THROW(line = BuildCommandLine(r, programDir, confPath, codec));
        EXPECT_EQ(line.size(), others + r.edtConnectInfo.size());
        r.edtConnectInfo += c.character;
        try {
            BuildCommandLine(r, programDir, confPath, codec);
            ADD_FAILURE() << "one character more fits";
        } catch (const TaskValueError &e) {
            EXPECT_EQ(std::string(e.what()),
                      "The command line would be " + std::to_string(others + (fit + 1) * c.counts) +
                          " characters long, more than the 8190 the command interpreter "
                          "accepts. Shorten the RADIUS Connect-Info.");
        }
    }
}
