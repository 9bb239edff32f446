// What a run masks, from a task's files as SaveTask leaves them and as they
// may be found later: the client's files keep every secret in view whatever
// the task file yields.
#include "taskmanager/runner/ClientCommandEcho.h"
#include "taskmanager/runner/SecretMasker.h"
#include "taskmanager/taskfiles/TaskTestDir.h"
#include "taskmanager/taskfiles/uTaskFiles.h"
#include "taskmanager/taskfiles/uTaskFormat.h"
#include "taskmanager/taskfiles/uTaskIni.h"
#include "taskmanager/taskfiles/uTaskRunSecrets.h"
#include "testsupport/commandrun.h"
#include "testsupport/tempfolder.h"
#include "winui/system.h"
#include "winui/textconv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

const char Id[] = "77";

// A task with every secret; the shared secret holds characters the command
// interpreter acts on and one that code pages 1252 and 850 write differently.
TaskRecord SecretTask() {
    TaskRecord r;
    r.WizardMode = "NEW";
    r.TaskID = Id;
    r.edtTaskName = "secrets";
    r.edtSecret = "k%PATH%&x^y!\xe9";
    r.edtSSID = "lab";
    r.cbxEAP = FindItem(EapItems, "PEAP");
    r.edtIdentity = "user";
    r.edtPassword = "p\xe4ss";
    r.edtprivate_key_passwd = " key pass ";
    r.Innerauth = "PEAP";
    r.edtprivate_key2_passwd = "cl\xe9";
    return r;
}

// The four secret keys of the task file.
const std::pair<const char *, const char *> SecretKeys[] = {
    {"Options", "-s"},
    {"Network", "password"},
    {"Network", "private_key_passwd"},
    {"Phase2", "private_key2_passwd"},
};

} // namespace

TEST(TaskRunSecrets, EverySecretTheClientIsGivenWhateverTheTaskFileYields) {
    using Fault = std::function<void(const std::string &taskFile)>;
    const struct {
        const char *name;
        Fault fault;
    } cases[] = {
        {"the task file as saved", [](const std::string &) {}},
        {"secrets protected on another machine",
         [](const std::string &taskFile) {
             for (const auto &key : SecretKeys)
                 IniWriteString(taskFile, key.first, key.second,
                                "dpapi:" + Base64Encode("made on another machine"));
         }},
        {"secret keys emptied by hand",
         [](const std::string &taskFile) {
             for (const auto &key : SecretKeys)
                 IniWriteString(taskFile, key.first, key.second, "");
         }},
        {"values that are not numbers besides",
         [](const std::string &taskFile) {
             IniWriteString(taskFile, "Options", "-p", "port");
             IniWriteString(taskFile, "Options", "-r", "x");
             IniWriteString(taskFile, "Phase1", "peapver", "one");
             IniWriteString(taskFile, "Phase1", "crypto_binding", "2x");
         }},
        {"no task file", [](const std::string &taskFile) { DeleteFileA(taskFile.c_str()); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TaskTestDir dir;
        TaskContext ctx;
        ctx.WorkDir = dir.WorkDir();
        ctx.ProgramDir = "C:\\Kestrovane\\";
        ctx.AnsiCodePage = 1252;
        ctx.CommandCodePage = 850;
        TaskRecord r = SecretTask();
        ASSERT_EQ(SaveTask(r, ctx), 1);
        c.fault(TaskFilePath(dir.WorkDir(), Id));

        const std::vector<std::string> secrets = TaskRunSecrets(dir.WorkDir(), Id, 1252, 850);
        for (const std::string &expected : {
                 std::string("k%PATH%&x^y!\xe9"), // as the client gets it, in 1252
                 std::string("p\xc3\xa4ss"),      // as the client reads it, in UTF-8
                 std::string("70c3a47373"),       // as the configuration file has it
                 std::string("key pass"),
                 std::string("cl\xc3\xa9"),
             })
            EXPECT_TRUE(std::find(secrets.begin(), secrets.end(), expected) != secrets.end())
                << expected;
    }
}

TEST(TaskRunSecrets, NoFilesNoSecrets) {
    TaskTestDir dir;
    EXPECT_TRUE(TaskRunSecrets(dir.WorkDir(), Id).empty());
    // Files that cannot be read give nothing either, and no error.
    MakeFolder(CommandFilePath(dir.WorkDir(), Id));
    MakeFolder(ConfFilePath(dir.WorkDir(), Id));
    EXPECT_TRUE(TaskRunSecrets(dir.WorkDir(), Id).empty());
}

namespace {

bool Has(const std::vector<std::string> &values, const std::string &value) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

std::string EnvironmentValue(const char *name) {
    char value[32768];
    const DWORD n = GetEnvironmentVariableA(name, value, sizeof value);
    return n > 0 && n < sizeof value ? std::string(value, n) : std::string();
}

} // namespace

// Command files edited by hand, run by the command interpreter with a program
// in eapol_test.exe's place that prints the arguments it gets: the secret
// read from the file is the value the program really got, in the run's
// environment and after the file's own set commands; the interpreter's echo
// of the line is known as such however the program is spelt, and its echo of
// every line shows the secret masked.
TEST(TaskRunSecrets, HandEditedCommandFileGivesTheValueTheProgramGets) {
    SetEnvironmentVariableA("KV_HEAD", "SecRet");
    SetEnvironmentVariableA("KV_AMP", "s3&c");
    SetEnvironmentVariableA("KV_UNSET", nullptr);
    const std::string folder = winui::ProgramFolder() + "argsecho\\";
    const std::string quoted = "\"" + folder + "eapol_test.exe\"";
    std::string slashes = folder + "EAPOL_TEST";
    for (char &c : slashes)
        if (c == '\\')
            c = '/';
    const std::string path = EnvironmentValue("PATH");
    const struct {
        const char *name;
        std::string program;
        std::string options;
        std::string argument;    // as the program gets it
        std::string secret;      // as the client takes it
        std::string before = ""; // lines before the program's
        std::string echoed = ""; // the secret as an echo shows it, where it differs
    } cases[] = {
        {"options combined", quoted, "-nsSecRet1 -t5", "-nsSecRet1", "SecRet1"},
        {"value as the next argument", quoted, "-s SecRet1", "SecRet1", "SecRet1"},
        {"variable in quotation marks", quoted, "-s\"%KV_HEAD%1\"", "-sSecRet1", "SecRet1"},
        {"variable in any case", quoted, "-s\"%path%\"", "-s" + path, path},
        {"variable not set", quoted, "-s%KV_UNSET%x1", "-sx1", "x1"},
        {"lone %", quoted, "-sab%cd", "-sabcd", "abcd"},
        {"%%", quoted, "-s100%%", "-s100%", "100%"},
        {"a & from a variable", quoted, "-s%KV_AMP%", "-ss3", "s3"},
        {"carets", quoted, "-sa^&b^^c", "-sa&b^c", "a&b^c"},
        {"a caret keeps no variable", quoted, "-s^%KV_HEAD^%x", "-sx", "x"},
        {"part of a variable", quoted, "-s%KV_HEAD:~1,3%", "-secR", "ecR"},
        {"parameters", quoted, "-s%1a%*b", "-sab", "ab"},
        {"lone % before a colon", quoted, "-s\"ab%\" -M\"02:01\"", "-sab01", "ab01"},
        {"in a block", "(" + quoted, "-sblock)", "-sblock", "block"},
        {"the command file's name", quoted, "-s%~n0", "-s77", "77"},
        {"forward slashes, upper case, no .exe", slashes, "-sSecRet2", "-sSecRet2", "SecRet2"},
        {"variable set before", quoted, "-s\"%KV_S%\"", "-sLongShared-77", "LongShared-77",
         "set KV_S=LongShared-77\r\n"},
        {"short value set before", quoted, "-s%KV_S%", "-sab", "ab", "set KV_S=ab\r\n"},
        {"set in quotation marks", quoted, "-s\"%kv_s%\"", "-sa&b ", "a&b ",
         "set \"KV_S=a&b \" ignored\r\n"},
        {"trailing blanks and carets", quoted, "-s\"%KV_S%\"", "-sa&b  ", "a&b  ",
         "  set KV_S=a^&b  \r\n", "a^&b  "},
        {"short value set in a block", quoted, "-s%KV_S%", "-sab", "ab",
         "(\r\n  set KV_S=ab\r\n)\r\n"},
        {"variable of the environment set again", quoted, "-s%KV_HEAD%", "-sNew1", "New1",
         "set KV_HEAD=New1\r\n"},
        {"variable of the environment unset", quoted, "-s%KV_HEAD%x1", "-sx1", "x1",
         "set KV_HEAD=\r\n"},
        {"a blank before = is part of the name", quoted, "-s%KV_S%y1 -P%KV_S %", "-sy1", "y1",
         "set KV_S =x1\r\n"},
        {"set on the same line comes too late", quoted, "-s%KV_S%x2", "-sx2", "x2",
         "set KV_S=late& "},
        {"set in the same block comes too late", quoted, "-s%KV_S%x3)", "-sx3", "x3",
         "(\r\n  set KV_S=late\r\n  "},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TaskTestDir dir;
        WriteBytes(CommandFilePath(dir.WorkDir(), Id), c.before + c.program + " " + c.options);
        const std::string output = RunCommandFile(CommandFilePath(dir.WorkDir(), Id));
        EXPECT_TRUE(Has(EchoedArguments(output), c.argument)) << output;
        const std::vector<std::string> secrets = TaskRunSecrets(dir.WorkDir(), Id, 1252, 850);
        EXPECT_TRUE(Has(secrets, c.secret));
        // No line shows it, the interpreter's echo of a set command included.
        SecretMasker masker(secrets);
        for (const std::string &line : OutputLines(output))
            for (const std::string &shown : masker.Feed(line)) {
                EXPECT_EQ(shown.find(c.secret), std::string::npos) << shown;
                if (!c.echoed.empty()) {
                    EXPECT_EQ(shown.find(c.echoed), std::string::npos) << shown;
                }
            }
        // The interpreter's echo of the line is known as such.
        size_t echoes = 0;
        for (const std::string &line : OutputLines(output)) {
            if (winui::AnsiUpperCase(line).find("EAPOL_TEST") != std::string::npos) {
                ++echoes;
                EXPECT_TRUE(IsClientCommandEcho(line)) << line;
            }
        }
        EXPECT_EQ(echoes, 1u) << output;
    }
    SetEnvironmentVariableA("KV_HEAD", nullptr);
    SetEnvironmentVariableA("KV_AMP", nullptr);
}
