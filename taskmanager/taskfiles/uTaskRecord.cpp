/*
 * Holds the wizard's list items and captions, and helpers built on them. ItemText and FindItem
 * convert between a list's selected index and its item text. UnopenedStoredText and
 * UnopenedSecretCaptions look up secrets that could not be opened by their task-file key. The path
 * functions all go through TaskPath, so an empty ID throws TaskValueError before any path is
 * built.
 */
#include "taskmanager/taskfiles/uTaskRecord.h"

#include "taskmanager/taskfiles/uTaskErrors.h"

#include <cctype>
#include <map>

const std::vector<std::string> KeyMgmtItems = {"WPA-EAP", "IEEE8021X"};
const std::vector<std::string> EapItems = {"MD5", "MSCHAPV2", "OTP",  "GTC",
                                           "TLS", "PEAP",     "TTLS", "LEAP"};
const std::vector<std::string> PeapVerItems = {"0", "1"};
const std::vector<std::string> PeapLabelItems = {"Using old label, \"client EAP encryption\"",
                                                 "Using new label, \"client PEAP encryption\""};
const std::vector<std::string> CryptoBindingItems = {"0: Do not use cryptobinding",
                                                     "1: Use cryptobinding if server supports it",
                                                     "2: Require cryptobinding"};
const std::vector<std::string> EapPeapItems = {"EAP-MD5", "EAP-TLS", "EAP-MSCHAPV2", "EAP-GTC",
                                               "EAP-OTP", "EAP-SIM", "EAP-AKA"};
const std::vector<std::string> EapTtlsItems = {"PAP",     "CHAP",    "MSCHAP",       "MSCHAPv2",
                                               "EAP-MD5", "EAP-TLS", "EAP-MSCHAPV2", "EAP-GTC",
                                               "EAP-OTP", "EAP-SIM", "EAP-AKA"};

const char JobNamePrefix[] = "Kestrovane - ";
const char DefaultComments[] = "Type your comments here...";
const char AddScheduleCaption[] = "Add Schedule...";
const char EditScheduleCaption[] = "Eidt Schedule...";
const char SharedSecretCaption[] = "Shared secret with the authentication server:";
const char PasswordCaption[] = "Password:";
const char KeyPasswdCaption[] = "Password for private key file:";
const char Key2PasswdCaption[] = "Password for private key 2:";

// Any index outside the list gives empty text instead of throwing, -1 for no selection included.
// The cast to size_t comes only after the negative check, so -1 never wraps to a huge index.
std::string ItemText(const std::vector<std::string> &items, int index) {
    if (index < 0 || static_cast<size_t>(index) >= items.size())
        return std::string();
    return items[index];
}

// Strings of different length never match. Bytes are cast to unsigned char before toupper, so
// bytes above 0x7F are not passed as negative values. For example, "peap" matches "PEAP".
static bool SameText(const std::string &a, const std::string &b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) !=
            std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The first match wins: for EapItems, "tls" gives 4. Text not in the list gives -1, which ItemText
// reads back as empty.
int FindItem(const std::vector<std::string> &items, const std::string &text) {
    for (size_t i = 0; i < items.size(); ++i)
        if (SameText(items[i], text))
            return static_cast<int>(i);
    return -1;
}

// Keys match exactly, case included, and with duplicate keys the first entry wins. The returned
// pointer is valid only while `unopened` is not changed.
const std::string *UnopenedStoredText(const std::vector<UnopenedSecret> &unopened,
                                      const std::string &key) {
    for (const UnopenedSecret &u : unopened)
        if (u.Key == key)
            return &u.Stored;
    return nullptr;
}

std::vector<std::string> UnopenedSecretCaptions(const std::vector<UnopenedSecret> &unopened) {
    static const std::map<std::string, std::string> captions = {
        {"-s", SharedSecretCaption},
        {"password", PasswordCaption},
        {"private_key_passwd", KeyPasswdCaption},
        {"private_key2_passwd", Key2PasswdCaption},
    };
    std::vector<std::string> out;
    for (const UnopenedSecret &u : unopened) {
        auto it = captions.find(u.Key);
        // A key without a known label is shown as the key itself.
        std::string caption = it != captions.end() ? it->second : u.Key;
        // Drops one closing colon, so "Password:" becomes "Password". The empty check keeps back()
        // off an empty caption, which an empty key would give.
        if (!caption.empty() && caption.back() == ':')
            caption.pop_back();
        out.push_back(caption);
    }
    return out;
}

std::string InnerAuthText(const TaskRecord &r) {
    // The comparison is case-sensitive, so "peap" or any other value gives empty text.
    if (r.Innerauth == "PEAP")
        return ItemText(EapPeapItems, r.cbxEAP_PEAP);
    if (r.Innerauth == "TTLS")
        return ItemText(EapTtlsItems, r.cbxEAP_TTLS);
    return std::string();
}

// Nothing is inserted between the parts, so workDir must already end in a backslash: "C:\W\" gives
// "C:\W\Tasks\".
std::string TasksFolder(const std::string &workDir) {
    return workDir + "Tasks\\";
}

std::string LogFolder(const std::string &workDir) {
    return workDir + "Log\\";
}

// Without an ID the name would be the bare extension (Tasks\.txt): no
// task has such a file, and no action may touch one.
static std::string TaskPath(const std::string &folder, const std::string &id,
                            const char *extension) {
    if (id.empty())
        throw TaskValueError("The task has no ID, so it has no files.");
    return folder + id + extension;
}

std::string TaskFilePath(const std::string &workDir, const std::string &id) {
    return TaskPath(TasksFolder(workDir), id, ".txt");
}

std::string CommandFilePath(const std::string &workDir, const std::string &id) {
    return TaskPath(TasksFolder(workDir), id, ".cmd");
}

std::string ConfFilePath(const std::string &workDir, const std::string &id) {
    return TaskPath(TasksFolder(workDir), id, ".conf");
}

// Uses the same .txt extension as the task file but in the Log folder: "C:\W\" with ID "5" gives
// "C:\W\Log\5.txt".
std::string LogFilePath(const std::string &workDir, const std::string &id) {
    return TaskPath(LogFolder(workDir), id, ".txt");
}
