/*
 * Moves a task between the wizard's record and its INI-style task file, and writes the command and
 * configuration files built from it. FormShow draws an ID for a new or duplicated task and
 * otherwise calls LoadTask. LoadTask reads key by key, opens protected secrets and keeps those it
 * cannot open in r.UnopenedSecrets, which SaveTask writes back unchanged while their field stays
 * empty. SaveTask builds and checks every output, snapshots the three files, writes them, and
 * deletes a dropped job last. On any failure it restores the snapshots.
 */
#include "taskmanager/taskfiles/uTaskFiles.h"

#include "taskmanager/taskfiles/uEapolFiles.h"
#include "taskmanager/taskfiles/uFilesBefore.h"
#include "taskmanager/taskfiles/uTaskCodePages.h"
#include "taskmanager/taskfiles/uTaskErrors.h"
#include "taskmanager/taskfiles/uTaskFormat.h"
#include "taskmanager/taskfiles/uTaskIni.h"
#include "taskmanager/taskfiles/uTaskJob.h"
#include "taskmanager/taskfiles/uTaskSecrets.h"
#include "winui/system.h"
#include "winui/trim.h"
#include "winui/wholefile.h"

#include <windows.h>

namespace {

bool FileExists(const std::string &path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Reads with an empty default unless one is named.
struct TaskFileReader {
    // The task file's path. A missing file or key yields the default, which lets a missing task
    // open with empty fields and the listed default items.
    std::string path;
    std::string operator()(const char *section, const char *key,
                           const std::string &def = std::string()) const {
        return IniReadString(path, section, key, def);
    }
};

std::string OpenStoredSecret(TaskRecord &r, const std::string &stored, const char *key) {
    std::string clear;
    // A value OpenSecret cannot open is kept with its key, in read order, and the field reads
    // empty. A value stored in clear comes back as it stands and is not listed.
    if (!OpenSecret(stored, clear))
        r.UnopenedSecrets.push_back({key, stored});
    return clear;
}

int IndexIn(const std::vector<std::string> &items, int index) {
    // Any index outside the list becomes -1, no selection: crypto_binding=7 reads as -1, and a
    // later save writes "-1".
    return index >= 0 && static_cast<size_t>(index) < items.size() ? index : -1;
}

// The protected form of a secret; it must read back whole.
std::string StoredSecret(const char *key, const std::string &clear) {
    std::string stored = ProtectSecret(clear);
    // The limit is checked on the protected form, which is longer than the clear text: a password
    // of 1800 characters is refused, while one of 1000 fits.
    if (stored.size() > IniValueMax)
        throw TaskFileError(std::string("The value of ") + key +
                            " is too long to be stored in the task file");
    return stored;
}

std::string IndexText(bool on, int index) {
    // An unchecked box writes an empty value, which LoadTask's empty test reads back as unchecked.
    return on ? std::to_string(index) : std::string();
}

// The stored text of a secret: its protected form, or while its field is
// empty the stored value that could not be opened here, kept as it was.
std::string SecretToStore(const TaskRecord &r, const char *key, const std::string &clear) {
    // Only an empty field keeps the unopened stored text. Anything typed replaces it, and a key
    // removed from r.UnopenedSecrets lets the empty field be stored as empty.
    if (clear.empty())
        if (const std::string *stored = UnopenedStoredText(r.UnopenedSecrets, key))
            return *stored;
    return StoredSecret(key, clear);
}

} // namespace

void FormShow(TaskRecord &r, const TaskContext &ctx) {
    // An ID counts as taken when its task file exists, so DrawTaskId draws again on a clash.
    auto taken = [&](const std::string &id) { return FileExists(TaskFilePath(ctx.WorkDir, id)); };
    // An empty TaskID is a new task: nothing is read, so every other field keeps its default.
    if (r.TaskID.empty()) {
        r.TaskID = DrawTaskId(ctx.Draw, NewTaskSecondMax, taken);
        r.edtCreator = winui::WindowsUserName();
        return;
    }
    const bool duplicate = r.WizardMode == "DUPLICATE";
    try {
        LoadTask(r, ctx);
    } catch (...) {
        if (duplicate)
            r.TaskID = DrawTaskId(ctx.Draw, DuplicateSecondMax, taken);
        throw;
    }
    if (duplicate)
        r.TaskID = DrawTaskId(ctx.Draw, DuplicateSecondMax, taken);
}

void LoadTask(TaskRecord &r, const TaskContext &ctx) {
    const TaskFileReader read{TaskFilePath(ctx.WorkDir, r.TaskID)};
    // Cleared so the secrets of a record loaded before are not carried into this one.
    r.UnopenedSecrets.clear();

    // Only EDIT takes the stored name; NEW and DUPLICATE keep the name already in the record.
    if (r.WizardMode == "EDIT")
        r.edtTaskName = read("Task", "Name");
    r.edtCreator = read("Task", "Creator");
    r.mmoComments = DecodeComment(read("Task", "Comments"));
    const std::string scheName = read("Task", "ScheName");

    r.edtIP = read("Options", "-a");
    r.sePort = read("Options", "-p");
    r.edtSecret = OpenStoredSecret(r, read("Options", "-s"), "-s");
    r.edtClientIP = read("Options", "-A_");
    r.seCount = read("Options", "-r");
    r.seTimeout = read("Options", "-t");
    r.edtConnectInfo = read("Options", "-C");
    r.edtM = read("Options", "-M");
    r.chk_n = read("Options", "-n") == "1";

    r.edtSSID = read("network", "ssid");
    // Items match without regard to case: "ieee8021x" selects IEEE8021X, and an unknown text such
    // as FOO gives -1.
    r.cbxKey_mgmt = FindItem(KeyMgmtItems, read("network", "key_mgmt", "WPA-EAP"));
    r.cbxEAP = FindItem(EapItems, read("network", "eap", "MD5"));
    r.edtIdentity = read("network", "identity");
    r.edtAnonymous_identity = read("network", "anonymous_identity");
    r.edtPassword = OpenStoredSecret(r, read("network", "password"), "password");
    r.edtCa_cert = read("network", "ca_cert");
    r.edtclient_cert = read("network", "client_cert");
    r.edtprivate_key = read("network", "private_key");
    r.edtprivate_key_passwd =
        OpenStoredSecret(r, read("network", "private_key_passwd"), "private_key_passwd");

    // An empty value leaves the box off. Any other is parsed by StrToInt, which throws
    // TaskValueError at text like "x1". The load then stops, and every later field keeps its
    // default.
    std::string v = read("Phase1", "peapver");
    if (!v.empty()) {
        r.cbxPEAPVer = IndexIn(PeapVerItems, StrToInt(v));
        r.chkpeapver = true;
    }
    v = read("Phase1", "peaplabel");
    if (!v.empty()) {
        r.cbxpeaplabel = IndexIn(PeapLabelItems, StrToInt(v));
        r.chkpeaplabel = true;
    }
    // On only for "0", the value SaveTask writes for a checked box; a hand-written 1 reads as off.
    r.chkpeap_outer_success = read("Phase1", "peap_outer_success") == "0";
    r.chkinclude_tls_length = read("Phase1", "include_tls_length") == "1";
    r.chkresult_ind = read("Phase1", "result_ind") == "1";
    r.chksim_min_num_chal = read("Phase1", "sim_min_num_chal") == "3";
    v = read("Phase1", "crypto_binding");
    if (!v.empty()) {
        r.chkcrypto_binding = true;
        r.cbxcrypto_binding = IndexIn(CryptoBindingItems, StrToInt(v));
    }

    // Only PEAP or TTLS, exactly as written, sets Innerauth and reads auth; "peap" in lower case
    // leaves both unset.
    const std::string innerauth = read("phase2", "Innerauth");
    if (innerauth == "PEAP") {
        r.Innerauth = innerauth;
        r.cbxEAP_PEAP = FindItem(EapPeapItems, read("phase2", "auth"));
    } else if (innerauth == "TTLS") {
        r.Innerauth = innerauth;
        r.cbxEAP_TTLS = FindItem(EapTtlsItems, read("phase2", "auth"));
    }
    r.edtca_cert2 = read("phase2", "ca_cert2");
    r.edtclient_cert2 = read("phase2", "client_cert2");
    r.edtprivate_key2 = read("phase2", "private_key2");
    r.edtprivate_key2_passwd =
        OpenStoredSecret(r, read("phase2", "private_key2_passwd"), "private_key2_passwd");

    // A ScheName that is not the task's own job name is no job of the task.
    if (!IsTaskJobName(scheName, r.TaskID))
        return;
    // The copy is marked scheduled, but lvSche is not loaded, so saving the copy cannot delete the
    // source's job through those rows.
    if (r.WizardMode == "DUPLICATE") {
        r.rbSche = true; // the copy needs a job of its own, or the manual choice
    } else if (r.WizardMode == "EDIT" && ctx.Schedule) {
        ctx.Schedule->LoadSchedule(scheName, r.lvSche);
        if (!r.lvSche.empty()) {
            r.rbSche = true;
            r.btnSche = "Eidt Schedule...";
        }
    }
}

int SaveTask(TaskRecord &r, const TaskContext &ctx) {
    // Trimmed in the record itself, so the wizard holds the trimmed paths after the save.
    r.edtCa_cert = winui::Trim(r.edtCa_cert);
    r.edtclient_cert = winui::Trim(r.edtclient_cert);
    r.edtprivate_key = winui::Trim(r.edtprivate_key);
    r.edtprivate_key_passwd = winui::Trim(r.edtprivate_key_passwd);

    const std::string path = TaskFilePath(ctx.WorkDir, r.TaskID);
    const std::string cmdPath = CommandFilePath(ctx.WorkDir, r.TaskID);
    const std::string confPath = ConfFilePath(ctx.WorkDir, r.TaskID);
    // Both texts and the protected secrets first: a value that cannot be
    // written is refused before anything is.
    const TaskTextCodec codec = CodePageCodec(ctx.AnsiCodePage, ctx.CommandCodePage);
    // Both builders throw TaskValueError for a value they cannot carry. They run before any file
    // is taken or written, so a refusal leaves every file untouched.
    const std::string cmdLine = BuildCommandLine(r, ctx.ProgramDir, confPath, codec);
    const std::string confText = BuildConfText(r, codec);
    const bool phase2Edits = r.gbPhase2Enabled;
    // With the phase-2 group disabled, its edits are saved empty whatever they hold.
    auto phase2Value = [&](const std::string &v) { return phase2Edits ? v : std::string(); };
    const std::string secret = SecretToStore(r, "-s", r.edtSecret);
    const std::string password = SecretToStore(r, "password", r.edtPassword);
    const std::string keyPasswd = SecretToStore(r, "private_key_passwd", r.edtprivate_key_passwd);
    // Disabled phase-2 edits are written empty, their secret with them.
    const std::string key2Passwd =
        phase2Edits ? SecretToStore(r, "private_key2_passwd", r.edtprivate_key2_passwd)
                    : std::string();

    // The three files as they are: one that cannot be rewritten stops the
    // save before anything is written, and a later failure puts them all
    // back, so that they never hold half of a save.
    std::vector<FileBefore> before;
    // TakeFileBefore only reads, so a refusal here needs no PutBack. The task file gets its own
    // message; the other two get the system's reason.
    for (const std::string &file : {path, cmdPath, confPath}) {
        FileBefore taken;
        DWORD code = 0;
        if (!TakeFileBefore(file, taken, code)) {
            if (file == path)
                throw TaskFileError("Unable to write to " + path);
            throw winui::FileStepError(winui::FileStep::Create, file, code,
                                       winui::FileErrorWording::WithReason);
        }
        before.push_back(taken);
    }
    // IniWriteString changes one key at a time, so keys it is not given, such as LastRunTime or an
    // unknown key, survive an edit.
    auto saveAll = [&] {
        auto write = [&](const char *section, const char *key, const std::string &value) {
            IniWriteString(path, section, key, value);
        };

        write("Task", "ID", r.TaskID);
        write("Task", "Name", r.edtTaskName);
        write("Task", "Creator", r.edtCreator);
        write("Task", "Comments", EncodeComment(r.mmoComments));
        // The job name is written only for a scheduled task, and LoadTask takes only this name, in
        // any case, as the task's job.
        write("Task", "ScheName", r.rbSche ? TaskJobName(r.TaskID) : std::string());

        write("Options", "-a", r.edtIP);
        write("Options", "-p", r.sePort);
        write("Options", "-s", secret);
        write("Options", "-A_", r.edtClientIP);
        write("Options", "-r", r.seCount);
        write("Options", "-t", r.seTimeout);
        write("Options", "-C", r.edtConnectInfo);
        write("Options", "-M", r.edtM);
        write("Options", "-n", r.chk_n ? "1" : "0");

        write("Network", "ssid", r.edtSSID);
        write("Network", "key_mgmt", ItemText(KeyMgmtItems, r.cbxKey_mgmt));
        write("Network", "eap", ItemText(EapItems, r.cbxEAP));
        write("Network", "identity", r.edtIdentity);
        write("Network", "anonymous_identity", r.edtAnonymous_identity);
        write("Network", "password", password);
        write("Network", "ca_cert", r.edtCa_cert);
        write("Network", "client_cert", r.edtclient_cert);
        write("Network", "private_key", r.edtprivate_key);
        write("Network", "private_key_passwd", keyPasswd);

        write("Phase1", "peapver",
              r.chkpeapver ? ItemText(PeapVerItems, r.cbxPEAPVer) : std::string());
        write("Phase1", "peaplabel", IndexText(r.chkpeaplabel, r.cbxpeaplabel));
        write("Phase1", "peap_outer_success", r.chkpeap_outer_success ? "0" : "");
        write("Phase1", "include_tls_length", r.chkinclude_tls_length ? "1" : "");
        write("Phase1", "result_ind", r.chkresult_ind ? "1" : "");
        write("Phase1", "sim_min_num_chal", r.chksim_min_num_chal ? "3" : "");
        write("Phase1", "crypto_binding", IndexText(r.chkcrypto_binding, r.cbxcrypto_binding));

        write("Phase2", "Innerauth", r.Innerauth);
        write("Phase2", "auth", InnerAuthText(r));
        write("Phase2", "ca_cert2", phase2Value(r.edtca_cert2));
        write("Phase2", "client_cert2", phase2Value(r.edtclient_cert2));
        write("Phase2", "private_key2", phase2Value(r.edtprivate_key2));
        write("Phase2", "private_key2_passwd", key2Passwd);

        // Each write creates or empties its file; the snapshot taken above is what a failure
        // restores.
        winui::WriteWholeFile(cmdPath, cmdLine, winui::FileErrorWording::WithReason);
        winui::WriteWholeFile(confPath, confText, winui::FileErrorWording::WithReason);
        // The job goes last, once the files say the task runs by hand: a
        // refusal puts them back, and task and job stay as they were.
        if (!r.rbSche && !r.lvSche.empty() && ctx.Schedule)
            ctx.Schedule->DeleteSchedule(r.lvSche);
    };
    try {
        saveAll();
    } catch (const std::exception &e) {
        // Restores every file, including any the failed step never reached. An empty result
        // rethrows the first exception unchanged, with its own type.
        const std::string notBack = PutBack(before);
        if (notBack.empty())
            throw;
        // When a file could not be put back, the cause and every file left wrong are joined into
        // one TaskFileError, one error per line.
        throw TaskFileError(
            std::string(e.what()) +
            "\nThe task's files could not all be put back as they were: " + notBack);
    }
    // Cleared only after success, so a failed save leaves the job listed and the same record can
    // be saved again.
    if (!r.rbSche)
        r.lvSche.clear();
    return 1;
}
