/*
 * Tests the task-file operations against a temporary work folder and a fake scheduler. Each
 * fixture test wires the folder, the program folder and a FakeSchedule into ctx, then drives
 * FormShow, LoadTask and SaveTask as the wizard would. It checks the task file through the profile
 * API and the command and configuration files byte for byte. Cases cover round trips, hand-written
 * files, secrets that cannot be opened, schedule state, the command line's characters and length,
 * and saves that fail part way.
 */
#include "taskmanager/taskfiles/TaskRecordSample.h"
#include "taskmanager/taskfiles/TaskTestDir.h"
#include "taskmanager/taskfiles/uEapolFiles.h"
#include "taskmanager/taskfiles/uTaskCodePages.h"
#include "taskmanager/taskfiles/uTaskErrors.h"
#include "taskmanager/taskfiles/uTaskFiles.h"
#include "taskmanager/taskfiles/uTaskFormat.h"
#include "taskmanager/taskfiles/uTaskIni.h"
#include "testsupport/commandrun.h"
#include "winui/system.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <map>

namespace {

// The scheduler module as LoadTask and SaveTask see it: jobs by name with
// their trigger rows; a delete can be made to fail.
class FakeSchedule : public TaskScheduleStore {
public:
    // Keys are job names; LoadSchedule compares them without regard to case.
    std::map<std::string, std::vector<ScheduleRow>> jobs;
    // Each deleted job's row name, with its ".job" ending, in the order deleted.
    std::vector<std::string> deleted;
    bool failDelete = false;
    // Lets a test change the files after all three are written but before the refusal triggers the
    // put-back.
    std::function<void()> onDelete; // runs as a delete begins

    // Every matching job overwrites rows; with none matching, rows stay unchanged, as the
    // interface requires.
    void LoadSchedule(const std::string &jobName, std::vector<ScheduleRow> &rows) override {
        for (const auto &job : jobs)
            if (lstrcmpiA(job.first.c_str(), jobName.c_str()) == 0)
                rows = job.second;
    }
    void DeleteSchedule(const std::vector<ScheduleRow> &rows) override {
        // An empty list deletes nothing and does not run onDelete.
        if (rows.empty())
            return;
        if (onDelete)
            onDelete();
        // The refusal comes after onDelete, so the put-back meets whatever onDelete did.
        if (failDelete)
            throw std::runtime_error("The Task Scheduler refused");
        deleted.push_back(rows[0].TaskScheName);
        jobs.erase(rows[0].TaskScheName);
    }
};

// The keys of the secrets that could not be opened, in the order read.
std::vector<std::string> UnopenedKeys(const TaskRecord &r) {
    std::vector<std::string> keys;
    for (const UnopenedSecret &u : r.UnopenedSecrets)
        keys.push_back(u.Key);
    return keys;
}

// Each test gets its own work folder from TaskTestDir and a fresh FakeSchedule wired into ctx.
class TaskFiles : public ::testing::Test {
protected:
    TaskTestDir dir;
    FakeSchedule schedule;
    TaskContext ctx;

    void SetUp() override {
        ctx.WorkDir = dir.WorkDir();
        ctx.ProgramDir = "C:\\Kestrovane\\";
        ctx.Schedule = &schedule;
    }
    std::string TaskFile(const std::string &id) { return TaskFilePath(dir.WorkDir(), id); }
    std::string Read(const std::string &id, const char *section, const char *key) {
        return IniReadString(TaskFile(id), section, key, "<none>");
    }
    TaskRecord Open(const char *mode, const std::string &id) {
        TaskRecord r;
        r.WizardMode = mode;
        r.TaskID = id;
        // Goes through FormShow, so DUPLICATE also draws a new ID.
        FormShow(r, ctx);
        return r;
    }
};

// A task with every value set away from its default.
TaskRecord FullTask(const std::string &id) {
    TaskRecord r;
    r.WizardMode = "NEW";
    r.TaskID = id;
    r.edtTaskName = "Lab PEAP";
    r.edtCreator = "alice";
    r.mmoComments = "first line\r\nsecond line";
    r.edtIP = "10.1.2.3";
    r.sePort = "1645";
    // The % must survive the round trip and be absent in clear from the task file.
    r.edtSecret = "s3cr%t";
    r.edtClientIP = "10.1.2.4";
    r.seCount = "2";
    r.seTimeout = "5";
    r.edtConnectInfo = "CONNECT 54Mbps";
    r.edtM = "02:00:00:00:00:99";
    r.chk_n = true;
    r.edtSSID = "lab";
    r.cbxKey_mgmt = 1;
    // Indexes into the item lists; the round trip compares indexes, not texts.
    r.cbxEAP = 6;
    r.edtIdentity = "bob";
    r.edtAnonymous_identity = "anon";
    // A double quote and a # inside a secret must also read back whole.
    r.edtPassword = "p\"w#1";
    r.edtCa_cert = "C:\\ca.pem";
    r.edtclient_cert = "C:\\c.pem";
    r.edtprivate_key = "C:\\k.pem";
    r.edtprivate_key_passwd = "kpw";
    TurnOnEveryPhase1Box(r);
    r.Innerauth = "TTLS";
    // Saved as the item's listed text, MSCHAPv2, as SavedTaskReadsBackWhole checks.
    r.cbxEAP_TTLS = 3;
    r.edtca_cert2 = "ca2";
    r.edtclient_cert2 = "c2";
    r.edtprivate_key2 = "k2";
    r.edtprivate_key2_passwd = "k2pw";
    return r;
}

void ExpectSameTask(const TaskRecord &a, const TaskRecord &b) {
// Every loaded field but TaskID and edtTaskName, which depend on the mode and are checked by each
// caller.
#define SAME(f) EXPECT_EQ(a.f, b.f) << #f
    SAME(edtCreator);
    SAME(mmoComments);
    SAME(edtIP);
    SAME(sePort);
    SAME(edtSecret);
    SAME(edtClientIP);
    SAME(seCount);
    SAME(seTimeout);
    SAME(edtConnectInfo);
    SAME(edtM);
    SAME(chk_n);
    SAME(edtSSID);
    SAME(cbxKey_mgmt);
    SAME(cbxEAP);
    SAME(edtIdentity);
    SAME(edtAnonymous_identity);
    SAME(edtPassword);
    SAME(edtCa_cert);
    SAME(edtclient_cert);
    SAME(edtprivate_key);
    SAME(edtprivate_key_passwd);
    SAME(chkpeapver);
    SAME(cbxPEAPVer);
    SAME(chkpeaplabel);
    SAME(cbxpeaplabel);
    SAME(chkpeap_outer_success);
    SAME(chkinclude_tls_length);
    SAME(chkresult_ind);
    SAME(chksim_min_num_chal);
    SAME(chkcrypto_binding);
    SAME(cbxcrypto_binding);
    SAME(Innerauth);
    SAME(cbxEAP_PEAP);
    SAME(cbxEAP_TTLS);
    SAME(edtca_cert2);
    SAME(edtclient_cert2);
    SAME(edtprivate_key2);
    SAME(edtprivate_key2_passwd);
#undef SAME
}

} // namespace

TEST_F(TaskFiles, NewTaskGetsFreshIdAndCreator) {
    // The first draw clashes with an existing task file and is drawn again.
    WriteBytes(TaskFile("123"), "[Task]\r\n");
    // Each ID is two draws written one after the other: 12 and 3 give 123, whose file exists, so 7
    // and 500 give 7500.
    std::vector<unsigned> draws = {12, 3, 7, 500};
    size_t next = 0;
    // at() throws if FormShow takes more draws than are listed.
    ctx.Draw = [&](unsigned) { return draws.at(next++); };
    TaskRecord r;
    r.WizardMode = "NEW";
    FormShow(r, ctx);
    EXPECT_EQ(r.TaskID, "7500");
    EXPECT_EQ(r.edtCreator, winui::WindowsUserName());
    EXPECT_FALSE(r.edtCreator.empty());
    EXPECT_EQ(r.edtIP, "127.0.0.1"); // nothing read: the other controls keep their defaults
}

TEST_F(TaskFiles, SavedTaskReadsBackWhole) {
    TaskRecord saved = FullTask("4711");
    ASSERT_EQ(SaveTask(saved, ctx), 1);
    TaskRecord edit = Open("EDIT", "4711");
    EXPECT_EQ(edit.TaskID, "4711");
    EXPECT_EQ(edit.edtTaskName, "Lab PEAP");
    ExpectSameTask(saved, edit);
    EXPECT_TRUE(edit.UnopenedSecrets.empty());

    // The four secrets are stored protected, the rest as it stands.
    for (auto key : {std::make_pair("Options", "-s"), std::make_pair("Network", "password"),
                     std::make_pair("Network", "private_key_passwd"),
                     std::make_pair("Phase2", "private_key2_passwd")})
        EXPECT_TRUE(IsProtectedText(Read("4711", key.first, key.second))) << key.second;
    // The raw bytes, so a clear secret anywhere in the file fails, not only one under its key.
    const std::string text = ReadBytes(TaskFile("4711"));
    for (const char *clear : {"s3cr%t", "p\"w#1", "kpw", "k2pw"})
        EXPECT_EQ(text.find(clear), std::string::npos) << clear;
    EXPECT_EQ(Read("4711", "Task", "ID"), "4711");
    EXPECT_EQ(Read("4711", "Phase2", "auth"), "MSCHAPv2"); // the item's text stays as listed
    EXPECT_EQ(Read("4711", "Options", "-A_"), "10.1.2.4");
    EXPECT_EQ(Read("4711", "Options", "-n"), "1");
    EXPECT_EQ(Read("4711", "Phase1", "peapver"), "1");
    EXPECT_EQ(Read("4711", "Phase1", "peap_outer_success"), "0");
    EXPECT_EQ(Read("4711", "Phase1", "crypto_binding"), "2");

    // Keys in the order of the record, one section after the other.
    const char *order[] = {"[Task]",
                           "ID=",
                           "Name=",
                           "Creator=",
                           "Comments=",
                           "ScheName=",
                           "[Options]",
                           "-a=",
                           "-p=",
                           "-s=",
                           "-A_=",
                           "-r=",
                           "-t=",
                           "-C=",
                           "-M=",
                           "-n=",
                           "[Network]",
                           "ssid=",
                           "key_mgmt=",
                           "eap=",
                           "identity=",
                           "anonymous_identity=",
                           "password=",
                           "ca_cert=",
                           "client_cert=",
                           "private_key=",
                           "private_key_passwd=",
                           "[Phase1]",
                           "peapver=",
                           "peaplabel=",
                           "peap_outer_success=",
                           "include_tls_length=",
                           "result_ind=",
                           "sim_min_num_chal=",
                           "crypto_binding=",
                           "[Phase2]",
                           "Innerauth=",
                           "auth=",
                           "ca_cert2=",
                           "client_cert2=",
                           "private_key2=",
                           "private_key2_passwd="};
    // Each key is searched after a line break, from just past the previous hit, so keys must
    // appear in this order; [Task] is searched from the start, as it may begin the file.
    size_t at = 0;
    for (const char *k : order) {
        size_t found = text.find(std::string("\n") + k, at);
        if (std::string(k) == "[Task]")
            found = text.find(k);
        ASSERT_NE(found, std::string::npos) << k << "\n" << text;
        at = found + 1;
    }

    // The command and configuration files are the texts built from the record.
    const TaskTextCodec codec = CodePageCodec(CP_ACP, CP_OEMCP);
    EXPECT_EQ(ReadBytes(CommandFilePath(dir.WorkDir(), "4711")),
              BuildCommandLine(saved, ctx.ProgramDir, ConfFilePath(dir.WorkDir(), "4711"), codec));
    EXPECT_EQ(ReadBytes(ConfFilePath(dir.WorkDir(), "4711")), BuildConfText(saved, codec));
}

TEST_F(TaskFiles, EditKeepsLastRunTimeAndUnknownKeys) {
    TaskRecord r = FullTask("88");
    SaveTask(r, ctx);
    // Written outside SaveTask; the edit's save must leave these keys alone.
    IniWriteString(TaskFile("88"), "Task", "LastRunTime", "12/17/2026 6:00:00 AM");
    IniWriteString(TaskFile("88"), "Network", "eapol_flags", "0");
    TaskRecord edit = Open("EDIT", "88");
    edit.edtTaskName = "Renamed";
    SaveTask(edit, ctx);
    EXPECT_EQ(Read("88", "Task", "LastRunTime"), "12/17/2026 6:00:00 AM");
    EXPECT_EQ(Read("88", "Network", "eapol_flags"), "0");
    EXPECT_EQ(Read("88", "Task", "Name"), "Renamed");
}

TEST_F(TaskFiles, DuplicateKeepsItsNameAndGetsAnIdOfItsOwn) {
    TaskRecord src = FullTask("5");
    src.rbSche = true;
    SaveTask(src, ctx);
    std::vector<unsigned> draws = {0, 5, 9, 255}; // "05" is free: a leading zero is another ID
    size_t next = 0;
    std::vector<unsigned> bounds;
    ctx.Draw = [&](unsigned max) {
        bounds.push_back(max);
        return draws.at(next++);
    };
    TaskRecord dup;
    dup.WizardMode = "DUPLICATE";
    dup.TaskID = "5";
    dup.edtTaskName = "Lab PEAP Duplicate Task";
    FormShow(dup, ctx);
    EXPECT_EQ(dup.TaskID, "05");
    // Exactly one pair of draws: the first bounded by 65534, the second by the duplicate's bound.
    EXPECT_EQ(bounds, (std::vector<unsigned>{65534, 255}));
    EXPECT_EQ(dup.edtTaskName, "Lab PEAP Duplicate Task");
    // The creator comes from the source, not from the current user as for a new task.
    EXPECT_EQ(dup.edtCreator, "alice");
    ExpectSameTask(src, dup);
    // Scheduled source: the copy is to be scheduled, with no job listed yet.
    EXPECT_TRUE(dup.rbSche);
    EXPECT_TRUE(dup.lvSche.empty());
    // Saved as manual, so no job is deleted; the new file gets no LastRunTime.
    dup.rbSche = false;
    SaveTask(dup, ctx);
    EXPECT_TRUE(FileExists(TaskFile("05")));
    EXPECT_EQ(Read("05", "Task", "ID"), "05");
    EXPECT_EQ(Read("05", "Task", "LastRunTime"), "<none>");
    EXPECT_EQ(Read("5", "Task", "Name"), "Lab PEAP");
}

TEST_F(TaskFiles, ScheduleStateOnEdit) {
    TaskRecord r = FullTask("77");
    r.rbSche = true;
    SaveTask(r, ctx);
    // The job name is built from the ID alone.
    EXPECT_EQ(Read("77", "Task", "ScheName"), "Kestrovane - 77");

    // The job is not (or no longer) there: manual.
    TaskRecord gone = Open("EDIT", "77");
    EXPECT_FALSE(gone.rbSche);
    EXPECT_TRUE(gone.lvSche.empty());
    EXPECT_EQ(gone.btnSche, "Add Schedule...");

    // Stored in another case than ScheName, to show the lookup ignores case.
    schedule.jobs["KESTROVANE - 77"] = {{"At 10:00 AM every day", "Kestrovane - 77.job"}};
    TaskRecord listed = Open("EDIT", "77");
    EXPECT_TRUE(listed.rbSche);
    ASSERT_EQ(listed.lvSche.size(), 1u);
    EXPECT_EQ(listed.btnSche, "Eidt Schedule...");

    // Switched to manual: the job goes at Finish and ScheName is emptied.
    listed.rbSche = false;
    SaveTask(listed, ctx);
    // The deleted job is named by its row, with the ".job" ending.
    EXPECT_EQ(schedule.deleted, std::vector<std::string>{"Kestrovane - 77.job"});
    EXPECT_TRUE(listed.lvSche.empty());
    EXPECT_EQ(Read("77", "Task", "ScheName"), "");
}

// A task file lies in a folder every user can write: only the job named by
// the task's own ID, in any case, is the task's. Any other ScheName opens the
// task as one without a job, and a manual Finish deletes nothing.
TEST_F(TaskFiles, ScheduleStateOnlyForTheTasksOwnJobName) {
    // Only the exact name for ID 77, in any case, is own; 78, 770, 7, a missing space and an
    // unrelated name are not.
    const struct {
        const char *scheName;
        bool own;
    } cases[] = {
        {"Kestrovane - 77", true},       {"KESTROVANE - 77", true}, {"Kestrovane - 78", false},
        {"Kestrovane - 770", false},     {"Kestrovane - 7", false}, {"Kestrovane -77", false},
        {"Backup of the server", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.scheName);
        WriteBytes(TaskFile("77"), std::string("[Task]\r\nName=Lab\r\nScheName=") + c.scheName +
                                       "\r\n[Options]\r\n-a=10.0.0.1\r\n");
        // The fake holds a job under each ScheName, so a foreign name would be listed if LoadTask
        // asked for it.
        schedule.jobs = {{c.scheName, {{"At logon", std::string(c.scheName) + ".job"}}}};
        schedule.deleted.clear();

        TaskRecord dup = Open("DUPLICATE", "77");
        // DUPLICATE marks only a task with its own job as scheduled and never lists rows.
        EXPECT_EQ(dup.rbSche, c.own);
        EXPECT_TRUE(dup.lvSche.empty());

        TaskRecord edit = Open("EDIT", "77");
        EXPECT_EQ(edit.rbSche, c.own);
        EXPECT_EQ(edit.lvSche.size(), c.own ? 1u : 0u);
        EXPECT_EQ(edit.btnSche, c.own ? "Eidt Schedule..." : "Add Schedule...");
        edit.rbSche = false;
        // A manual save deletes only when rows were loaded, so a foreign job is never deleted.
        SaveTask(edit, ctx);
        EXPECT_EQ(schedule.deleted.size(), c.own ? 1u : 0u);
        EXPECT_EQ(Read("77", "Task", "ScheName"), "");
    }
}

TEST_F(TaskFiles, MissingTaskFileOpensWithEmptyFields) {
    // A missing task file: every key reads its default, empty or the listed default item.
    TaskRecord r = Open("EDIT", "404");
    EXPECT_EQ(r.TaskID, "404");
    EXPECT_EQ(r.edtTaskName, "");
    EXPECT_EQ(r.edtIP, "");
    EXPECT_EQ(r.sePort, "");
    EXPECT_EQ(r.mmoComments, "");
    EXPECT_EQ(r.edtM, "");
    EXPECT_EQ(ItemText(KeyMgmtItems, r.cbxKey_mgmt), "WPA-EAP");
    EXPECT_EQ(ItemText(EapItems, r.cbxEAP), "MD5");
    EXPECT_FALSE(r.chk_n || r.chkpeapver || r.chkpeaplabel || r.chkcrypto_binding || r.rbSche);
    EXPECT_TRUE(r.UnopenedSecrets.empty());
}

TEST_F(TaskFiles, HandWrittenFileReadsByThePlatformRules) {
    // Sections and keys in other cases, a quoted value and values of the wrong form, as a
    // hand-edited file might hold.
    WriteBytes(TaskFile("31"), "[TASK]\r\n"
                               "name=Hand\r\n"
                               "comments=\"  quoted  \"\r\n"
                               "[options]\r\n"
                               "-A=10.0.0.1\r\n"
                               "-P=abc\r\n"
                               "-s=plain old secret\r\n"
                               "-n=yes\r\n"
                               "[network]\r\n"
                               "KEY_MGMT=ieee8021x\r\n"
                               "EAP=FOO\r\n"
                               "[PHASE1]\r\n"
                               "PeapVer=1\r\n"
                               "crypto_binding=7\r\n"
                               "peap_outer_success=1\r\n"
                               "[Phase2]\r\n"
                               "Innerauth=peap\r\n"
                               "auth=EAP-GTC\r\n");
    TaskRecord r = Open("EDIT", "31");
    EXPECT_EQ(r.edtTaskName, "Hand");
    // The profile API strips the surrounding quotes; the inner spaces stay.
    EXPECT_EQ(r.mmoComments, "  quoted  ");
    EXPECT_EQ(r.edtIP, "10.0.0.1"); // "-A" is the same key as "-a"
    EXPECT_EQ(r.edtClientIP, "");
    // The port is text in the record, so a non-number passes through and is written back.
    EXPECT_EQ(r.sePort, "abc");
    EXPECT_EQ(r.edtSecret, "plain old secret"); // a clear secret from before
    // Only "1" turns -n on; "yes" reads as off.
    EXPECT_FALSE(r.chk_n);
    EXPECT_EQ(ItemText(KeyMgmtItems, r.cbxKey_mgmt), "IEEE8021X");
    EXPECT_EQ(r.cbxEAP, -1);
    EXPECT_TRUE(r.chkpeapver);
    EXPECT_EQ(r.cbxPEAPVer, 1);
    EXPECT_TRUE(r.chkcrypto_binding);
    EXPECT_EQ(r.cbxcrypto_binding, -1);
    // Only "0" means checked, so a hand-written 1 reads as off.
    EXPECT_FALSE(r.chkpeap_outer_success);
    EXPECT_EQ(r.Innerauth, "");

    r.edtSSID = "x";
    SaveTask(r, ctx);
    // The unknown eap item (-1) is written empty.
    EXPECT_EQ(Read("31", "Network", "eap"), "");
    EXPECT_EQ(Read("31", "Options", "-p"), "abc");
    EXPECT_EQ(Read("31", "Phase1", "crypto_binding"), "-1");
    EXPECT_EQ(Read("31", "Phase1", "peapver"), "1");
    // The clear secret is protected at this save and still reads the same.
    EXPECT_TRUE(IsProtectedText(Read("31", "Options", "-s")));
    EXPECT_EQ(Open("EDIT", "31").edtSecret, "plain old secret");
}

TEST_F(TaskFiles, PhaseOneIndexThatIsNotAnInteger) {
    WriteBytes(TaskFile("40"), "[Task]\r\nName=Bad\r\nScheName=Kestrovane - 40\r\n"
                               "[Options]\r\n-a=10.0.0.1\r\n"
                               "[Phase1]\r\npeapver=1\r\npeaplabel=x1\r\nresult_ind=1\r\n"
                               "[Phase2]\r\nInnerauth=TTLS\r\nca_cert2=ca2\r\n");
    // A job under the task's own name, so reading past the bad key would have set rbSche.
    schedule.jobs["Kestrovane - 40"] = {{"At logon", "Kestrovane - 40.job"}};
    for (const char *mode : {"EDIT", "DUPLICATE"}) {
        TaskRecord r;
        r.WizardMode = mode;
        r.TaskID = "40";
        try {
            FormShow(r, ctx);
            ADD_FAILURE() << "no error";
        } catch (const TaskValueError &e) {
            // StrToInt's refusal quotes the bad text.
            EXPECT_STREQ(e.what(), "'x1' is not a valid integer value");
        }
        EXPECT_EQ(r.edtIP, "10.0.0.1"); // read before the bad key
        EXPECT_TRUE(r.chkpeapver);
        EXPECT_FALSE(r.chkpeaplabel);
        // Keys after the bad one are never read, in either mode.
        EXPECT_FALSE(r.chkresult_ind); // later keys keep their defaults
        EXPECT_EQ(r.Innerauth, "");
        EXPECT_EQ(r.edtca_cert2, "");
        EXPECT_FALSE(r.rbSche);
        // DUPLICATE still drew a new ID despite the error.
        if (std::string(mode) == "DUPLICATE") {
            EXPECT_NE(r.TaskID, "40");
            EXPECT_FALSE(r.TaskID.empty());
        } else {
            EXPECT_EQ(r.TaskID, "40");
        }
    }
}

TEST_F(TaskFiles, SecretThatCannotBeOpenedReadsEmptyWithAMark) {
    // Two values marked protected that this machine cannot open, and one in clear.
    WriteBytes(TaskFile("50"),
               "[Options]\r\n-s=dpapi:" + Base64Encode("protected on another machine") +
                   "\r\n[Network]\r\npassword=dpapi:%%%%\r\n"
                   "private_key_passwd=clear\r\n");
    TaskRecord r = Open("EDIT", "50");
    EXPECT_EQ(r.edtSecret, "");
    EXPECT_EQ(r.edtPassword, "");
    EXPECT_EQ(r.edtprivate_key_passwd, "clear");
    // Listed in read order; the clear value is not listed.
    EXPECT_EQ(UnopenedKeys(r), (std::vector<std::string>{"-s", "password"}));
    // The stored text is kept as read, so SaveTask can write it back.
    EXPECT_EQ(r.UnopenedSecrets[1].Stored, "dpapi:%%%%");
}

TEST_F(TaskFiles, SecretThatCannotBeOpenedIsKeptWhileItsFieldStaysEmpty) {
    // Stored on another machine: a protected value this machine cannot open.
    const std::string foreign1 = "dpapi:" + Base64Encode("key password of another machine");
    const std::string foreign2 = "dpapi:" + Base64Encode("key 2 password of another machine");
    TaskRecord src = FullTask("51");
    SaveTask(src, ctx);
    IniWriteString(TaskFile("51"), "Network", "private_key_passwd", foreign1);
    IniWriteString(TaskFile("51"), "Phase2", "private_key2_passwd", foreign2);

    TaskRecord edit = Open("EDIT", "51");
    EXPECT_EQ(UnopenedKeys(edit),
              (std::vector<std::string>{"private_key_passwd", "private_key2_passwd"}));
    EXPECT_EQ(
        UnopenedSecretCaptions(edit.UnopenedSecrets),
        (std::vector<std::string>{"Password for private key file", "Password for private key 2"}));
    edit.edtTaskName = "edited here";
    // Both fields stay empty, so the foreign values are written back unchanged.
    SaveTask(edit, ctx);
    EXPECT_EQ(Read("51", "Network", "private_key_passwd"), foreign1);
    EXPECT_EQ(Read("51", "Phase2", "private_key2_passwd"), foreign2);
    EXPECT_EQ(Open("EDIT", "51").edtSecret, "s3cr%t");
    // What cannot be opened cannot go into the configuration file.
    EXPECT_EQ(ReadBytes(ConfFilePath(dir.WorkDir(), "51")).find("private_key_passwd"),
              std::string::npos);

    // A duplicate gets the stored values as it gets every other value.
    TaskRecord dup;
    dup.WizardMode = "DUPLICATE";
    dup.TaskID = "51";
    dup.edtTaskName = "copy";
    // The copy loads the same unopened list, so its save carries the foreign values too.
    FormShow(dup, ctx);
    ASSERT_NE(dup.TaskID, "51");
    SaveTask(dup, ctx);
    EXPECT_EQ(Read(dup.TaskID, "Network", "private_key_passwd"), foreign1);
    EXPECT_EQ(Read(dup.TaskID, "Phase2", "private_key2_passwd"), foreign2);

    // A typed value replaces it; a key taken off the list lets it go; with
    // the phase-2 edits disabled their password is written empty like them.
    TaskRecord again = Open("EDIT", "51");
    again.edtprivate_key_passwd = "typed here";
    SaveTask(again, ctx);
    // Typed text is protected anew and replaces the foreign value.
    EXPECT_TRUE(IsProtectedText(Read("51", "Network", "private_key_passwd")));
    EXPECT_NE(Read("51", "Network", "private_key_passwd"), foreign1);
    EXPECT_EQ(Open("EDIT", "51").edtprivate_key_passwd, "typed here");
    // The other secret stays foreign while its field is still empty.
    EXPECT_EQ(Read("51", "Phase2", "private_key2_passwd"), foreign2);
    TaskRecord dropped = Open("EDIT", "51");
    // With the list cleared, the empty field is saved as empty.
    dropped.UnopenedSecrets.clear();
    SaveTask(dropped, ctx);
    EXPECT_EQ(Read("51", "Phase2", "private_key2_passwd"), "");
    IniWriteString(TaskFile("51"), "Phase2", "private_key2_passwd", foreign2);
    TaskRecord md5 = Open("EDIT", "51");
    // Disabled phase-2 edits write their secret empty without consulting the list.
    md5.gbPhase2Enabled = false;
    SaveTask(md5, ctx);
    EXPECT_EQ(Read("51", "Phase2", "private_key2_passwd"), "");
}

TEST_F(TaskFiles, CommentsAndLongValues) {
    TaskRecord r = FullTask("60");
    // Line breaks, a trailing one too, must be encoded out of the INI value and decoded back.
    r.mmoComments = "pasted\r\ntwo lines\r\n";
    r.edtConnectInfo = std::string(3000, 'c');
    SaveTask(r, ctx);
    EXPECT_EQ(Read("60", "Task", "Comments").find_first_of("\r\n"), std::string::npos);
    TaskRecord back = Open("EDIT", "60");
    EXPECT_EQ(back.mmoComments, "pasted\r\ntwo lines\r\n");
    // A 3000-character value is saved without error, and the load returns its first 2047
    // characters.
    EXPECT_EQ(back.edtConnectInfo, std::string(2047, 'c'));
}

TEST_F(TaskFiles, CertificateFieldsAreTrimmedAndPhaseTwoFollowsItsEdits) {
    TaskRecord r = FullTask("61");
    r.edtCa_cert = "  C:\\ca.pem \t";
    // A value of spaces only trims to empty and is saved empty.
    r.edtclient_cert = "   ";
    r.gbPhase2Enabled = false; // MD5 chosen last: the phase-2 edits are disabled
    r.Innerauth = "";
    r.cbxEAP = 0;
    SaveTask(r, ctx);
    EXPECT_EQ(r.edtCa_cert, "C:\\ca.pem");
    EXPECT_EQ(Read("61", "Network", "ca_cert"), "C:\\ca.pem");
    EXPECT_EQ(Read("61", "Network", "client_cert"), "");
    EXPECT_EQ(Read("61", "Phase2", "ca_cert2"), "");
    // Empty because Innerauth is empty.
    EXPECT_EQ(Read("61", "Phase2", "auth"), "");
    const std::string conf = ReadBytes(ConfFilePath(dir.WorkDir(), "61"));
    // The configuration file leaves out the empty client_cert and every phase-2 key.
    EXPECT_EQ(conf.find("client_cert"), std::string::npos);
    EXPECT_EQ(conf.find("phase2"), std::string::npos);
    EXPECT_EQ(conf.find("ca_cert2"), std::string::npos);
}

TEST_F(TaskFiles, SaveIntoAMissingTasksFolderWritesNothing) {
    TaskContext lost = ctx;
    // A work folder that does not exist.
    lost.WorkDir = dir.WorkDir() + "gone\\";
    TaskRecord r = FullTask("70");
    try {
        SaveTask(r, lost);
        ADD_FAILURE() << "no error";
    } catch (const TaskFileError &e) {
        EXPECT_EQ(std::string(e.what()), "Unable to write to " + lost.WorkDir + "Tasks\\70.txt");
    }
    // The failed save did not create the folder.
    EXPECT_FALSE(FolderExists(lost.WorkDir));
}

// An edit (new name, new server, switched to run by hand) whose save fails
// at a later file or at the job: the task file, the command file and the
// configuration file stay byte for byte as they were, the job stays, and the
// error names the file; once the cause is gone the same save goes through.
TEST_F(TaskFiles, AFailedSaveLeavesTheThreeFilesAsTheyWere) {
    const std::string txt = TaskFile("71");
    const std::string cmd = CommandFilePath(dir.WorkDir(), "71");
    const std::string conf = ConfFilePath(dir.WorkDir(), "71");
    // Holds the file open as long as it lives.
    struct Held {
        HANDLE h;
        Held(const std::string &path, DWORD share)
            : h(CreateFileA(path.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING, 0,
                            nullptr)) {}
        ~Held() { CloseHandle(h); }
    };
    std::unique_ptr<Held> held;
    auto readOnly = [](const std::string &path) {
        SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY);
    };
    const struct {
        const char *name;
        std::function<void()> obstacle, removeObstacle;
        std::string error; // how the error begins
        // False deletes the configuration file first, so PutBack must delete the one the failed
        // save created.
        bool confBefore;   // the configuration file is there before the save
    } cases[] = {
        // cmd.exe reads a running batch file and lets others only read it.
        {"command file held by a running command interpreter",
         [&] { held = std::make_unique<Held>(cmd, FILE_SHARE_READ); }, [&] { held.reset(); },
         "Cannot create file \"" + cmd + "\". ", true},
        {"configuration file held open without sharing",
         [&] { held = std::make_unique<Held>(conf, 0); }, [&] { held.reset(); },
         "Cannot create file \"" + conf + "\". ", true},
        {"configuration file read-only", [&] { readOnly(conf); },
         [&] { SetFileAttributesA(conf.c_str(), FILE_ATTRIBUTE_NORMAL); },
         "Cannot create file \"" + conf + "\". ", true},
        {"task file read-only", [&] { readOnly(txt); },
         [&] { SetFileAttributesA(txt.c_str(), FILE_ATTRIBUTE_NORMAL); },
         "Unable to write to " + txt, true},
        // Refused once all three files are written: they go back.
        {"job delete refused", [&] { schedule.failDelete = true; },
         [&] { schedule.failDelete = false; }, "The Task Scheduler refused", true},
        {"job delete refused, no configuration file before", [&] { schedule.failDelete = true; },
         [&] { schedule.failDelete = false; }, "The Task Scheduler refused", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TaskRecord r = FullTask("71");
        r.rbSche = true;
        // Each case starts from a scheduled save, then adds LastRunTime, which the final save must
        // keep.
        ASSERT_EQ(SaveTask(r, ctx), 1);
        IniWriteString(txt, "Task", "LastRunTime", "12/17/2026 6:00:00 AM");
        if (!c.confBefore)
            DeleteFileA(conf.c_str());
        schedule.jobs = {{"Kestrovane - 71", {{"At logon", "Kestrovane - 71.job"}}}};
        schedule.deleted.clear();
        // Snapshots of the bytes the failed save must leave.
        const std::string txtBefore = ReadBytes(txt), cmdBefore = ReadBytes(cmd),
                          confBefore = ReadBytes(conf);

        TaskRecord edit = Open("EDIT", "71");
        ASSERT_EQ(edit.lvSche.size(), 1u);
        edit.edtTaskName = "Renamed";
        edit.edtIP = "10.9.9.9";
        edit.rbSche = false;
        // Set after Open, so loading is not affected.
        c.obstacle();
        try {
            SaveTask(edit, ctx);
            ADD_FAILURE() << "no error";
        } catch (const std::exception &e) {
            const std::string m = e.what();
            EXPECT_EQ(m.rfind(c.error, 0), 0u) << m;
            // Every file was put back, so the first error passes on without the put-back note.
            EXPECT_EQ(m.find("put back"), std::string::npos) << m;
        }
        c.removeObstacle();
        EXPECT_EQ(ReadBytes(txt), txtBefore);
        EXPECT_EQ(ReadBytes(cmd), cmdBefore);
        EXPECT_EQ(ReadBytes(conf), confBefore);
        EXPECT_EQ(FileExists(conf), c.confBefore);
        // Read as the main window reads it, through the profile API.
        EXPECT_EQ(Read("71", "Task", "Name"), "Lab PEAP");
        EXPECT_TRUE(schedule.deleted.empty());
        EXPECT_EQ(edit.lvSche.size(), 1u) << "the wizard still lists the job";

        // With the obstacle gone, the same record saves, deletes the job and keeps LastRunTime.
        EXPECT_EQ(SaveTask(edit, ctx), 1);
        EXPECT_EQ(Read("71", "Task", "Name"), "Renamed");
        EXPECT_EQ(Read("71", "Task", "ScheName"), "");
        EXPECT_EQ(Read("71", "Task", "LastRunTime"), "12/17/2026 6:00:00 AM");
        EXPECT_NE(ReadBytes(cmd).find("-a\"10.9.9.9\""), std::string::npos) << ReadBytes(cmd);
        EXPECT_TRUE(FileExists(conf));
        EXPECT_EQ(schedule.deleted, std::vector<std::string>{"Kestrovane - 71.job"});
        EXPECT_TRUE(edit.lvSche.empty());
    }
}

// A file that cannot be put back after a failure is no silent success: the
// error says so, naming it, and the others are put back.
TEST_F(TaskFiles, AFileThatCannotBePutBackIsReported) {
    TaskRecord r = FullTask("73");
    r.rbSche = true;
    SaveTask(r, ctx);
    schedule.jobs = {{"Kestrovane - 73", {{"At logon", "Kestrovane - 73.job"}}}};
    const std::string txt = TaskFile("73");
    const std::string cmd = CommandFilePath(dir.WorkDir(), "73");
    const std::string txtBefore = ReadBytes(txt);
    TaskRecord edit = Open("EDIT", "73");
    edit.edtTaskName = "Renamed";
    edit.rbSche = false;
    // The Task Scheduler refuses the delete, and by then the new command
    // file is held open.
    HANDLE held = INVALID_HANDLE_VALUE;
    schedule.failDelete = true;
    // Opened without sharing only after all three files are written, so PutBack cannot rewrite the
    // command file.
    schedule.onDelete = [&] {
        held = CreateFileA(cmd.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    };
    try {
        SaveTask(edit, ctx);
        ADD_FAILURE() << "no error";
    } catch (const TaskFileError &e) {
        const std::string m = e.what();
        // The scheduler's message first, then the put-back note with the command file's create
        // error.
        EXPECT_EQ(m.rfind("The Task Scheduler refused\nThe task's files could not all be put back "
                          "as they were: Cannot create file \"" +
                              cmd + "\". ",
                          0),
                  0u)
            << m;
    }
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    CloseHandle(held);
    // The task file was restored although the command file was not.
    EXPECT_EQ(ReadBytes(txt), txtBefore);
}

TEST_F(TaskFiles, ValueTheCommandLineCannotCarryIsRefusedBeforeWriting) {
    TaskRecord r = FullTask("72");
    // The command-line builder refuses this value, so neither file appears.
    r.edtConnectInfo = "CONNECT \" & del *";
    EXPECT_THROW(SaveTask(r, ctx), TaskValueError);
    EXPECT_FALSE(FileExists(TaskFile("72")));
    EXPECT_FALSE(FileExists(CommandFilePath(dir.WorkDir(), "72")));
}

TEST_F(TaskFiles, CommandFileArgumentsReachTheProgramUnchanged) {
    // A program in eapol_test.exe's place that prints the arguments it got.
    ctx.ProgramDir = winui::ProgramFolder() + "argsecho\\";
    TaskRecord r = FullTask("90");
    // Non-ASCII text, characters the command interpreter treats specially and trailing backslashes
    // must all arrive byte for byte.
    r.edtSecret = "s\xe9"
                  "cret %PATH% & ^x tail\\\\";
    r.edtConnectInfo = "CONNECT caf\xe9 (54) | more";
    r.chk_n = false;
    SaveTask(r, ctx);
    std::string output = RunCommandFile(CommandFilePath(dir.WorkDir(), "90"));
    EXPECT_EQ(EchoedArguments(output),
              (std::vector<std::string>{"-c" + ConfFilePath(dir.WorkDir(), "90"), "-a10.1.2.3",
                                        "-p1645", "-s" + r.edtSecret, "-A10.1.2.4", "-r2", "-t5",
                                        "-C" + r.edtConnectInfo, "-M02:00:00:00:00:99"}))
        << output;
}

TEST_F(TaskFiles, LongestCommandLineRunsWholeAndALongerOneIsRefused) {
    ctx.ProgramDir = winui::ProgramFolder() + "argsecho\\";
    TaskRecord r = FullTask("93");
    r.edtConnectInfo = "c";
    SaveTask(r, ctx);
    const std::string cmd = CommandFilePath(dir.WorkDir(), "93");
    // With a file of S bytes holding one 'c', a value of CommandLineMax − S + 1 characters makes
    // the file S − 1 + CommandLineMax − S + 1 = CommandLineMax bytes.
    r.edtConnectInfo = std::string(CommandLineMax - ReadBytes(cmd).size() + 1, 'c');
    SaveTask(r, ctx);
    ASSERT_EQ(ReadBytes(cmd).size(), CommandLineMax);
    const std::string output = RunCommandFile(cmd);
    // No "truncated" in the output and ten arguments, -C the eighth, show the line ran whole.
    EXPECT_EQ(output.find("truncated"), std::string::npos) << output.substr(0, 300);
    const std::vector<std::string> args = EchoedArguments(output);
    ASSERT_EQ(args.size(), 10u);
    EXPECT_EQ(args[7], "-C" + r.edtConnectInfo);

    // One more character (measured: an 8,200-character Connect-Info used to
    // be written, and cmd.exe ran its end as a command of its own).
    const std::string before = ReadBytes(TaskFilePath(dir.WorkDir(), "93"));
    r.edtConnectInfo += "c";
    try {
        SaveTask(r, ctx);
        ADD_FAILURE() << "no error";
    } catch (const TaskValueError &e) {
        EXPECT_NE(std::string(e.what()).find("Shorten the RADIUS Connect-Info."), std::string::npos)
            << e.what();
    }
    // Refused before writing: the task file and command file keep the previous save.
    EXPECT_EQ(ReadBytes(TaskFilePath(dir.WorkDir(), "93")), before);
    EXPECT_EQ(ReadBytes(cmd).size(), CommandLineMax);
}

TEST_F(TaskFiles, CharacterTheCommandInterpreterCannotReadIsRefused) {
    TaskRecord r = FullTask("91");
    r.edtSecret = "euro \x80"; // Windows-1252 has it, the console code page does not
    try {
        SaveTask(r, ctx);
        ADD_FAILURE() << "no error";
    } catch (const TaskValueError &e) {
        EXPECT_EQ(std::string(e.what()).rfind("The shared secret with the authentication "
                                              "server holds a character that the command "
                                              "interpreter cannot read",
                                              0),
                  0u)
            << e.what();
    }
    // Refused before any file was written.
    EXPECT_FALSE(FileExists(TaskFile("91")));
}

TEST_F(TaskFiles, SecretTooLongForItsProtectedFormIsRefused) {
    TaskRecord r = FullTask("92");
    // Too long once protected; the 1000-character password below fits and reads back whole.
    r.edtPassword = std::string(1800, 'p');
    try {
        SaveTask(r, ctx);
        ADD_FAILURE() << "no error";
    } catch (const TaskFileError &e) {
        EXPECT_STREQ(e.what(), "The value of password is too long to be stored in the task file");
    }
    EXPECT_FALSE(FileExists(TaskFile("92")));
    r.edtPassword = std::string(1000, 'p');
    SaveTask(r, ctx);
    EXPECT_EQ(Open("EDIT", "92").edtPassword, r.edtPassword);
}
