// The task record: every value one EAP test task holds, as the task wizard's
// controls hold it. Plain data with no window in it; the wizard binds its
// controls to these fields by name, LoadTask and SaveTask move them between
// the record and the task file.
#ifndef TASKMANAGER_TASKFILES_UTASKRECORD_H
#define TASKMANAGER_TASKFILES_UTASKRECORD_H

#include <string>
#include <vector>

// The items of the wizard's lists, in list order.
extern const std::vector<std::string> KeyMgmtItems;       // cbxKey_mgmt
extern const std::vector<std::string> EapItems;           // cbxEAP
extern const std::vector<std::string> PeapVerItems;       // cbxPEAPVer
extern const std::vector<std::string> PeapLabelItems;     // cbxpeaplabel
extern const std::vector<std::string> CryptoBindingItems; // cbxcrypto_binding
extern const std::vector<std::string> EapPeapItems;       // cbxEAP_PEAP
extern const std::vector<std::string> EapTtlsItems;       // cbxEAP_TTLS

// Prefix of every Task Scheduler job name; the task ID follows it directly.
extern const char JobNamePrefix[];
// The comments memo's text on a new task, and the comment of a new job.
extern const char DefaultComments[];
// The Scheduler page's schedule button: without a listed job, and with one
// ("Eidt" as the program has always shown it).
extern const char AddScheduleCaption[];  // "Add Schedule..."
extern const char EditScheduleCaption[]; // "Eidt Schedule..."
// The labels of the wizard's four secret fields, as it shows them.
extern const char SharedSecretCaption[]; // "Shared secret with the authentication server:"
extern const char PasswordCaption[];     // "Password:"
extern const char KeyPasswdCaption[];    // "Password for private key file:"
extern const char Key2PasswdCaption[];   // "Password for private key 2:"

// One row of the wizard's trigger list lvSche: the trigger's text, and in the
// hidden column of the first row the job's name without ".job".
struct ScheduleRow {
    std::string Description;
    std::string TaskScheName;
};

// A secret stored protected that cannot be opened on this machine (a task
// file from another one, a damaged value): the task-file key it is stored
// under ("-s", "password", "private_key_passwd", "private_key2_passwd") and
// its stored text, byte for byte.
struct UnopenedSecret {
    std::string Key;
    std::string Stored;
};

struct TaskRecord {
    // Wizard fields.
    std::string WizardMode; // "NEW", "EDIT" or "DUPLICATE"
    std::string TaskID;     // decimal digits, always text

    // Start page.
    std::string edtTaskName;
    std::string edtCreator;
    std::string mmoComments = DefaultComments;

    // General Options: Server and Other.
    std::string edtIP = "127.0.0.1";
    std::string sePort = "1812";
    std::string edtSecret; // filled by the wizard from its configured default
    std::string edtClientIP;
    std::string seCount = "0";
    std::string seTimeout = "30";
    std::string edtConnectInfo = "CONNECT 11Mbps 802.11b";
    std::string edtM = "02:00:00:00:00:01";
    bool chk_n = false;

    // Network Options. List selections are item indexes, -1 for none.
    std::string edtSSID;
    int cbxKey_mgmt = 0;
    int cbxEAP = 0;
    std::string edtIdentity;
    std::string edtAnonymous_identity;
    std::string edtPassword;
    std::string edtCa_cert;
    std::string edtclient_cert;
    std::string edtprivate_key;
    std::string edtprivate_key_passwd;

    // Phase1.
    bool chkpeapver = false;
    int cbxPEAPVer = 0;
    bool chkpeaplabel = false;
    int cbxpeaplabel = 0;
    bool chkpeap_outer_success = false;
    bool chkinclude_tls_length = false;
    bool chkresult_ind = false;
    bool chksim_min_num_chal = false;
    bool chkcrypto_binding = false;
    int cbxcrypto_binding = 0;

    // Phase2. Innerauth is "PEAP" or "TTLS" while that inner list is in
    // force, else empty. gbPhase2Enabled is the enabled state of the controls
    // inside the phase-2 group (the certificate edits among them).
    std::string Innerauth;
    bool gbPhase2Enabled = true;
    int cbxEAP_PEAP = 0;
    int cbxEAP_TTLS = 0;
    std::string edtca_cert2;
    std::string edtclient_cert2;
    std::string edtprivate_key2;
    std::string edtprivate_key2_passwd;

    // Scheduler page.
    bool rbSche = false; // "Schedule a task"; false means rbManually
    std::vector<ScheduleRow> lvSche;
    std::string btnSche = AddScheduleCaption;

    // The secrets that could not be opened, in the order they were read; their
    // fields read as empty and the wizard names them (UnopenedSecretCaptions).
    // While such a field stays empty, an empty field stands for "keep": the
    // wizard's checks accept it and SaveTask writes back the stored text, so
    // that the secret is not lost; a duplicate gets it too, as it gets every
    // other value of its source. Taking one off this list lets the save drop
    // that secret.
    std::vector<UnopenedSecret> UnopenedSecrets;
};

// The text of item `index` of `items`, empty when no item is selected.
std::string ItemText(const std::vector<std::string> &items, int index);

// The index of the first item equal to `text` without regard to case, -1 when none.
int FindItem(const std::vector<std::string> &items, const std::string &text);

// The stored text of the secret under `key` when it could not be opened, else nullptr.
const std::string *UnopenedStoredText(const std::vector<UnopenedSecret> &unopened,
                                      const std::string &key);

// The wizard's fields whose secrets could not be opened, named by their
// labels without the closing colon ("Password for private key file", ...), in
// the order of `unopened`.
std::vector<std::string> UnopenedSecretCaptions(const std::vector<UnopenedSecret> &unopened);

// The text of the selected item of the inner-method list in force, empty when
// neither list is.
std::string InnerAuthText(const TaskRecord &r);

// The folder of the task files (Tasks) and the folder of the logs (Log) under
// the work folder (ending in a backslash); both paths end in a backslash.
std::string TasksFolder(const std::string &workDir);
std::string LogFolder(const std::string &workDir);

// The path of one of a task's files under the work folder (ending in a
// backslash). Throws TaskValueError for an empty ID.
std::string TaskFilePath(const std::string &workDir, const std::string &id);    // Tasks\<ID>.txt
std::string CommandFilePath(const std::string &workDir, const std::string &id); // Tasks\<ID>.cmd
std::string ConfFilePath(const std::string &workDir, const std::string &id);    // Tasks\<ID>.conf
std::string LogFilePath(const std::string &workDir, const std::string &id);     // Log\<ID>.txt

#endif
