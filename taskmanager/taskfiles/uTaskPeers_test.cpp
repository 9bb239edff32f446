// Real runs: SaveTask writes a task's files, Wine's cmd.exe runs the command
// file, the eapol_test.exe stand-in beside this program hands over to
// Debian's eapol_test, which authenticates against the hostapd RADIUS server
// that scripts/peers.sh started.
#include "taskmanager/runner/SecretMasker.h"
#include "taskmanager/taskfiles/TaskTestDir.h"
#include "taskmanager/taskfiles/uEapolFiles.h"
#include "taskmanager/taskfiles/uTaskErrors.h"
#include "taskmanager/taskfiles/uTaskFiles.h"
#include "taskmanager/taskfiles/uTaskFormat.h"
#include "taskmanager/taskfiles/uTaskIni.h"
#include "taskmanager/taskfiles/uTaskRunSecrets.h"
#include "testsupport/commandrun.h"
#include "testsupport/peers.h"
#include "winui/system.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <map>

namespace {

// The client's verdict: its last line, SUCCESS or FAILURE.
std::string Verdict(const std::string &output) {
    std::string text = output;
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    size_t cut = text.find_last_of("\r\n");
    return cut == std::string::npos ? text : text.substr(cut + 1);
}

struct PeerCase {
    const char *name;
    const char *eap;
    const char *identity;
    const char *password;  // ANSI (Windows-1252) text, as the wizard holds it
    const char *innerList; // "PEAP", "TTLS" or ""
    const char *innerItem;
    bool noKeys; // chk_n
    bool clientCert;
    const char *verdict;
    bool secondClient = false; // -A 127.0.0.2, whose shared secret ends in backslashes
    const char *anonymousIdentity = "";
    // Client key: "" none (or the plain PEM one with clientCert), "pem" or
    // "pkcs12" for the key whose password is "cl\xe9" in UTF-8.
    const char *utf8Key = "";
    const char *keyPassword = ""; // ANSI, for the utf8Key
    bool longestCaLine = false;   // the CA certificate's line as long as the client reads
};

const PeerCase PeerCases[] = {
    {"PEAP EAP-MSCHAPV2", "PEAP", "peap-user", "peap pass", "PEAP", "EAP-MSCHAPV2", false, false,
     "SUCCESS"},
    {"PEAP wrong password", "PEAP", "peap-user", "peap pas", "PEAP", "EAP-MSCHAPV2", false, false,
     "FAILURE"},
    {"TTLS PAP", "TTLS", "ttls-pap", "pap pass", "TTLS", "PAP", false, false, "SUCCESS"},
    {"TTLS PAP wrong password", "TTLS", "ttls-pap", "pap", "TTLS", "PAP", false, false, "FAILURE"},
    {"TTLS MSCHAPv2", "TTLS", "ttls-mschapv2", "mschap pass", "TTLS", "MSCHAPv2", false, false,
     "SUCCESS"},
    {"TTLS EAP-MSCHAPV2", "TTLS", "ttls-eap", "eap pass", "TTLS", "EAP-MSCHAPV2", false, false,
     "SUCCESS"},
    {"TLS client certificate", "TLS", "tls-user", "unused", "", "", false, true, "SUCCESS"},
    {"MD5 with -n", "MD5", "md5-user", "md5 pass", "", "", true, false, "SUCCESS"},
    {"MD5 without -n", "MD5", "md5-user", "md5 pass", "", "", false, false, "FAILURE"},
    {"MD5 wrong password", "MD5", "md5-user", "md5 pas", "", "", true, false, "FAILURE"},
    {"password with quote and hash", "PEAP", "quote-user", "pa\"ss#word", "PEAP", "EAP-MSCHAPV2",
     false, false, "SUCCESS"},
    {"password with percent", "PEAP", "percent-user", "100%PATH%done", "PEAP", "EAP-MSCHAPV2",
     false, false, "SUCCESS"},
    {"non-ASCII password", "PEAP", "utf8-user", "p\xe4ssw\xf6rd", "PEAP", "EAP-MSCHAPV2", false,
     false, "SUCCESS"},
    {"NT password hash", "PEAP", "hash-user", "hash:8846f7eaee8fb117ad06bdd830b7586c", "PEAP",
     "EAP-MSCHAPV2", false, false, "SUCCESS"},
    {"shared secret ending in backslashes", "PEAP", "peap-user", "peap pass", "PEAP",
     "EAP-MSCHAPV2", false, false, "SUCCESS", true},
    // Identities go out as UTF-8 (the RADIUS User-Name is UTF-8).
    {"non-ASCII identity", "PEAP", "j\xfcrgen", "utf8 id pass", "PEAP", "EAP-MSCHAPV2", false,
     false, "SUCCESS"},
    {"non-ASCII anonymous identity", "PEAP", "peap-user", "peap pass", "PEAP", "EAP-MSCHAPV2",
     false, false, "SUCCESS", false, "\xe4non"},
    // Key passwords go as UTF-8 too: in the ANSI bytes the key does not open.
    {"PEM key with non-ASCII password", "TLS", "tls-user", "unused", "", "", false, false,
     "SUCCESS", false, "", "pem", "cl\xe9"},
    {"PEM key with wrong password", "TLS", "tls-user", "unused", "", "", false, false, "FAILURE",
     false, "", "pem", "cle"},
    {"PKCS12 key with non-ASCII password", "TLS", "tls-user", "unused", "", "", false, false,
     "SUCCESS", false, "", "pkcs12", "cl\xe9"},
    {"PKCS12 key with wrong password", "TLS", "tls-user", "unused", "", "", false, false, "FAILURE",
     false, "", "pkcs12", "cle"},
    {"configuration line as long as the client reads", "PEAP", "peap-user", "peap pass", "PEAP",
     "EAP-MSCHAPV2", false, false, "SUCCESS", false, "", "", "", true},
};

// The CA certificate's path padded with "/." so that its configuration line
// ca_cert="..." is exactly as long as the client reads whole.
std::string LongestCaPath(const std::string &path) {
    const size_t slash = path.rfind('/');
    std::string padded = path.substr(0, slash);
    const size_t want = ConfLineMax - std::string("ca_cert=\"\"").size();
    if ((want - path.size()) % 2)
        padded += "/";
    while (padded.size() + path.size() - slash < want)
        padded += "/.";
    return padded + path.substr(slash);
}

} // namespace

class TaskPeers : public ::testing::TestWithParam<PeerCase> {};

TEST_P(TaskPeers, SavedTaskRunsAgainstTheRadiusServer) {
    const PeerCase &c = GetParam();
    std::map<std::string, std::string> peers = ReadPeers(TASK_PEERS_DIR);
    ASSERT_FALSE(peers["port"].empty())
        << "no " TASK_PEERS_DIR "/peers.txt: start the peers with 'bash scripts/peers.sh start'";
    TaskTestDir dir;
    TaskContext ctx;
    ctx.WorkDir = dir.WorkDir();
    ctx.ProgramDir = winui::ProgramFolder();
    TaskRecord r;
    r.WizardMode = "NEW";
    r.TaskID = "4242";
    r.edtTaskName = c.name;
    r.sePort = peers["port"];
    r.edtSecret = c.secondClient ? peers["secret2"] : peers["secret"];
    if (c.secondClient)
        r.edtClientIP = peers["client2"];
    r.seTimeout = "5";
    r.chk_n = c.noKeys;
    r.edtSSID = "lab";
    r.cbxEAP = FindItem(EapItems, c.eap);
    r.edtIdentity = c.identity;
    r.edtPassword = c.password;
    r.edtAnonymous_identity = c.anonymousIdentity;
    r.edtCa_cert = c.longestCaLine ? LongestCaPath(peers["ca_cert"]) : peers["ca_cert"];
    if (c.clientCert) {
        r.edtclient_cert = peers["client_cert"];
        r.edtprivate_key = peers["private_key"];
        r.edtprivate_key_passwd = peers["private_key_passwd"];
    }
    if (std::string(c.utf8Key) == "pem") {
        r.edtclient_cert = peers["client_cert_utf8"];
        r.edtprivate_key = peers["private_key_utf8"];
    } else if (std::string(c.utf8Key) == "pkcs12") {
        r.edtprivate_key = peers["pkcs12_utf8"]; // holds the certificate too
    }
    if (*c.utf8Key)
        r.edtprivate_key_passwd = c.keyPassword;
    r.Innerauth = c.innerList;
    r.gbPhase2Enabled = !r.Innerauth.empty();
    r.cbxEAP_PEAP = FindItem(EapPeapItems, c.innerItem);
    r.cbxEAP_TTLS = FindItem(EapTtlsItems, c.innerItem);
    ASSERT_EQ(SaveTask(r, ctx), 1);
    if (c.longestCaLine) {
        const std::string conf = ReadBytes(ConfFilePath(ctx.WorkDir, r.TaskID));
        const size_t at = conf.find("\nca_cert=");
        ASSERT_EQ(conf.find('\r', at) - at - 1, ConfLineMax);
        // One character more is refused, before anything is written.
        r.edtCa_cert = "/" + r.edtCa_cert;
        EXPECT_THROW(SaveTask(r, ctx), TaskValueError);
        EXPECT_EQ(ReadBytes(ConfFilePath(ctx.WorkDir, r.TaskID)), conf);
    }
    std::string output = RunCommandFile(CommandFilePath(ctx.WorkDir, r.TaskID));
    EXPECT_EQ(Verdict(output), c.verdict)
        << output.substr(output.size() > 3000 ? output.size() - 3000 : 0);
}

static std::string CaseName(const ::testing::TestParamInfo<PeerCase> &info) {
    std::string name;
    for (const char *p = info.param.name; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p)))
            name += *p;
    return name;
}

INSTANTIATE_TEST_SUITE_P(RealClient, TaskPeers, ::testing::ValuesIn(PeerCases), CaseName);

namespace {

// The password the client read from its configuration file, as it dumps it
// ("password - hexdump_ascii(len=N):" and its lines of up to 16 bytes), or
// else the value its "invalid quotation" message quotes.
std::string ClientPassword(const std::string &output) {
    const std::string title = "\npassword - hexdump_ascii(len=";
    size_t at = output.find(title);
    if (at == std::string::npos) {
        const std::string message = ": invalid quotation '";
        at = output.find(message);
        if (at == std::string::npos)
            return std::string();
        at += message.size();
        return output.substr(at, output.find("'.", at) - at);
    }
    const size_t length = std::stoul(output.substr(at + title.size()));
    std::string bytes;
    at = output.find('\n', at + 1);
    while (bytes.size() < length && at != std::string::npos) {
        // "     xx xx ...", up to 16 bytes, then the bytes as text.
        for (size_t i = 0; i < 16 && bytes.size() < length; ++i)
            bytes += static_cast<char>(std::stoi(output.substr(at + 6 + 3 * i, 2), nullptr, 16));
        at = output.find('\n', at + 1);
    }
    return bytes;
}

// Whether a line shows a piece of eight bytes of `value` (the whole of a
// shorter one) in clear or in hex: unspaced, or spaced as in the client's
// dumps.
bool ShowsPartOf(const std::string &line, const std::string &value) {
    const size_t size = std::min<size_t>(8, value.size());
    for (size_t at = 0; at + size <= value.size(); ++at) {
        const std::string piece = value.substr(at, size);
        const std::string hex = HexText(piece, false);
        std::string spaced = hex.substr(0, 2);
        for (size_t i = 2; i < hex.size(); i += 2)
            spaced += " " + hex.substr(i, 2);
        for (const std::string &form : {piece, hex, spaced})
            if (line.find(form) != std::string::npos)
                return true;
    }
    return false;
}

// A text with its first `from` replaced by `to`.
std::string Replaced(std::string text, const std::string &from, const std::string &to) {
    const size_t at = text.find(from);
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

} // namespace

// The task's files edited by hand: the client authenticates with the value
// the reader finds (a wrong value fails; the password is the one the client
// dumps or quotes), with the task file's secrets emptied so that only the
// edited file can give it, and the run's output, masked, shows none of it.
// The RADIUS server's shared secret is k%PATH%&x^y!, the password "peap
// pass".
TEST(TaskPeersHandEdited, ClientUsesTheValueTheReaderFinds) {
    std::map<std::string, std::string> peers = ReadPeers(TASK_PEERS_DIR);
    ASSERT_FALSE(peers["port"].empty()) << "no " TASK_PEERS_DIR "/peers.txt";
    const std::string secret = peers["secret"];
    ASSERT_EQ(secret, "k%PATH%&x^y!");
    // Wine's command interpreter expands a variable's value again, Windows'
    // does not: the value holds no %.
    SetEnvironmentVariableA("KV_SECRET_HEAD", "k");
    SetEnvironmentVariableA("KV_UNSET", nullptr);
    char path[32768];
    const DWORD n = GetEnvironmentVariableA("PATH", path, sizeof path);
    ASSERT_TRUE(n > 0 && n < sizeof path);
    const std::string written = "-s\"k%%PATH%%&x^y!\""; // as the wizard writes it
    const std::string password = "password=\"peap pass\"";
    // 1000 bytes in hex, of which the client keeps the first 995.
    std::string longPassword;
    for (int i = 0; i < 1000; ++i)
        longPassword += static_cast<char>('0' + i * 7 % 75);
    const struct {
        const char *name;
        bool conf; // the configuration file is edited, else the command file
        std::string from, to;
        const char *verdict;     // the client's last line begins so
        std::string value;       // what the client uses
        std::string before = ""; // text written before the file's
    } cases[] = {
        {"options combined", false, written, "-ns\"k%%PATH%%&x^y!\"", "SUCCESS", secret},
        {"value as the next argument", false, written, "-s \"k%%PATH%%&x^y!\"", "SUCCESS", secret},
        {"unquoted with carets", false, written, "-sk%%PATH%%^&x^^y!", "SUCCESS", secret},
        {"variable set", false, written, "-s\"%KV_SECRET_HEAD%%%PATH%%&x^y!\"", "SUCCESS", secret},
        {"variable not set", false, written, "-s\"k%%PATH%%%KV_UNSET%&x^y!\"", "SUCCESS", secret},
        // Nothing after it holds a % or a colon: the % is dropped.
        {"lone % at the end", false, written, "-s\"k%%PATH%%&x^y!%\"", "SUCCESS", secret},
        // A colon after it: everything up to the colon goes with it.
        {"lone % before a colon", false, written, "-s\"k%%PATH%%&x^y!%\" -M\"02:00:00:00:00:01\"",
         "FAILURE", "k%PATH%&x^y!00:00:00:00:01"},
        {"single % expands", false, written, "-s\"k%PATH%&x^y!\"", "FAILURE",
         "k" + std::string(path, n) + "&x^y!"},
        {"P\"...\" with \\x and no hex digit", true, "password=\"peap pass\"",
         "password=P\"peap\\x pass\"", "SUCCESS", "peap pass"},
        {"P\"...\" ending in a lone backslash", true, "password=\"peap pass\"",
         "password=P\"peap pass\\\"", "SUCCESS", "peap pass"},
        {"P\"...\" with hex and octal", true, "password=\"peap pass\"",
         "password=P\"pe\\x61p\\040pass\"", "SUCCESS", "peap pass"},
        // The client ends a line at a line feed only, and keeps its first
        // 1999 characters.
        {"carriage return inside a quoted value", true, password, "password=\"peap\rpass\"",
         "FAILURE", "peap\rpass"},
        {"comment mark as the 1999th character", true, password,
         password + std::string(1978, ' ') + "#x\"", "SUCCESS", "peap pass"},
        {"hex value past the line's end", true, password,
         "password=" + HexText(longPassword, false), "FAILURE", longPassword.substr(0, 995)},
        {"quoted value past the line's end", true, password,
         "password=\"" + longPassword + longPassword + "\"", "Failed to parse configuration file",
         "\"" + (longPassword + longPassword).substr(0, 1989)},
        // The command file's set commands, in order.
        {"variable set before", false, written, "-s\"%KV_K%%%PATH%%&x^y!\"", "SUCCESS", secret,
         "set KV_K=k\r\n"},
        {"variable set in quotation marks", false, written, "-s\"k%%PATH%%%KV_T%\"", "SUCCESS",
         secret, "set \"KV_T=&x^y!\" ignored\r\n"},
        {"value with trailing blanks", false, written, "-s\"k%%PATH%%&x^%KV_T%\"", "FAILURE",
         secret + "  ", "set KV_T=y!  \r\n"},
        {"set on the same line comes too late", false, written, "-s\"%KV_K%k%%PATH%%&x^y!\"",
         "SUCCESS", secret, "set KV_K=late& "},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TaskTestDir dir;
        TaskContext ctx;
        ctx.WorkDir = dir.WorkDir();
        ctx.ProgramDir = winui::ProgramFolder();
        TaskRecord r;
        r.WizardMode = "NEW";
        r.TaskID = "4243";
        r.edtTaskName = c.name;
        r.sePort = peers["port"];
        r.edtSecret = secret;
        r.seTimeout = "3";
        r.edtM.clear(); // -M last, where a row puts it
        r.edtSSID = "lab";
        r.cbxEAP = FindItem(EapItems, "PEAP");
        r.edtIdentity = "peap-user";
        r.edtPassword = "peap pass";
        r.edtCa_cert = peers["ca_cert"];
        r.Innerauth = "PEAP";
        r.gbPhase2Enabled = true;
        r.cbxEAP_PEAP = FindItem(EapPeapItems, "EAP-MSCHAPV2");
        ASSERT_EQ(SaveTask(r, ctx), 1);
        const std::string file =
            c.conf ? ConfFilePath(ctx.WorkDir, r.TaskID) : CommandFilePath(ctx.WorkDir, r.TaskID);
        const std::string before = ReadBytes(file);
        ASSERT_NE(before.find(c.from), std::string::npos) << before;
        WriteBytes(file, c.before + Replaced(before, c.from, c.to));
        const std::string taskFile = TaskFilePath(ctx.WorkDir, r.TaskID);
        IniWriteString(taskFile, "Options", "-s", "");
        IniWriteString(taskFile, "Network", "password", "");

        const std::vector<std::string> found = TaskRunSecrets(ctx.WorkDir, r.TaskID);
        EXPECT_TRUE(std::find(found.begin(), found.end(), c.value) != found.end());
        const std::string output = RunCommandFile(CommandFilePath(ctx.WorkDir, r.TaskID));
        EXPECT_EQ(Verdict(output).rfind(c.verdict, 0), 0u) << Verdict(output) << "\n"
                                                           << output.substr(0, 1500);
        if (c.conf) {
            EXPECT_EQ(ClientPassword(output), c.value);
        }
        SecretMasker masker(found);
        std::vector<std::string> shown;
        auto keepShown = [&](const std::vector<std::string> &masked) {
            for (const std::string &line : masked)
                if (ShowsPartOf(line, c.value))
                    shown.push_back(line);
        };
        for (const std::string &line : OutputLines(output))
            keepShown(masker.Feed(line));
        keepShown(masker.Finish());
        EXPECT_TRUE(shown.empty()) << shown.size() << " lines show some of it, the first:\n"
                                   << (shown.empty() ? std::string() : shown[0]);
    }
    SetEnvironmentVariableA("KV_SECRET_HEAD", nullptr);
}
