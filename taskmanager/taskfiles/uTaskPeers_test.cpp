// Real runs: SaveTask writes a task's files, Wine's cmd.exe runs the command
// file, the eapol_test.exe stand-in beside this program hands over to
// Debian's eapol_test, which authenticates against the hostapd RADIUS server
// that scripts/peers.sh started.
#include "TaskTestDir.h"
#include "commandrun.h"
#include "peers.h"
#include "system.h"
#include "uTaskFiles.h"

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
};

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
    r.edtCa_cert = peers["ca_cert"];
    if (c.clientCert) {
        r.edtclient_cert = peers["client_cert"];
        r.edtprivate_key = peers["private_key"];
        r.edtprivate_key_passwd = peers["private_key_passwd"];
    }
    r.Innerauth = c.innerList;
    r.gbPhase2Enabled = !r.Innerauth.empty();
    r.cbxEAP_PEAP = FindItem(EapPeapItems, c.innerItem);
    r.cbxEAP_TTLS = FindItem(EapTtlsItems, c.innerItem);
    ASSERT_EQ(SaveTask(r, ctx), 1);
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
