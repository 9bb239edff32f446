// Real runs: SaveTask writes a task's files, Wine's cmd.exe runs the command
// file, the eapol_test.exe stand-in beside this program hands over to
// Debian's eapol_test, which authenticates against the hostapd RADIUS server
// that scripts/peers.sh started.
#include "taskmanager/taskfiles/TaskTestDir.h"
#include "taskmanager/taskfiles/uEapolFiles.h"
#include "taskmanager/taskfiles/uTaskErrors.h"
#include "taskmanager/taskfiles/uTaskFiles.h"
#include "testsupport/commandrun.h"
#include "testsupport/peers.h"
#include "winui/system.h"

#include <gtest/gtest.h>

#include <windows.h>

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
