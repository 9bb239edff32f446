// What a run masks, from a task's files as SaveTask leaves them and as they
// may be found later: the client's files keep every secret in view whatever
// the task file yields.
#include "taskmanager/taskfiles/TaskTestDir.h"
#include "taskmanager/taskfiles/uTaskFiles.h"
#include "taskmanager/taskfiles/uTaskFormat.h"
#include "taskmanager/taskfiles/uTaskIni.h"
#include "taskmanager/taskfiles/uTaskRunSecrets.h"
#include "testsupport/tempfolder.h"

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
