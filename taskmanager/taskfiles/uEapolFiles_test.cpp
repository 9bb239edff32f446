#include "taskmanager/taskfiles/TaskRecordSample.h"
#include "taskmanager/taskfiles/TaskTextCodecSample.h"
#include "taskmanager/taskfiles/uEapolFiles.h"
#include "taskmanager/taskfiles/uTaskErrors.h"

#include <gtest/gtest.h>

namespace {

// Ends in a backslash, as BuildCommandLine requires: "eapol_test.exe" is appended to it directly.
const char SampleProgramDir[] = "C:\\Program Files\\Kestrovane\\";
const char SampleConfPath[] = "C:\\ProgramData\\Kestrovane\\Tasks\\4711.conf";

// Only the secret is set here. Every other field keeps the TaskRecord default.
TaskRecord WizardDefaults() {
    TaskRecord r;
    r.edtSecret = "plomek";
    return r;
}

// With the Latin1 codec the byte count of the line equals its counted length, which the long-line
// test at 961 relies on.
std::string Line(const TaskRecord &r) {
    return BuildCommandLine(r, SampleProgramDir, SampleConfPath, Latin1Codec());
}

} // namespace

// All four optional values are non-empty by default, so -r, -t, -C and -M all appear. chk_n is
// off, so there is no -n.
TEST(TaskCommandFile, WizardDefaults) {
    EXPECT_EQ(Line(WizardDefaults()),
              "\"C:\\Program Files\\Kestrovane\\eapol_test.exe\" "
              "-c\"C:\\ProgramData\\Kestrovane\\Tasks\\4711.conf\" -a\"127.0.0.1\" -p1812 "
              "-s\"plomek\" -r0 -t30 -C\"CONNECT 11Mbps 802.11b\" -M\"02:00:00:00:00:01\"");
}

TEST(TaskCommandFile, OptionalPieces) {
    const std::string head = "\"C:\\Program Files\\Kestrovane\\eapol_test.exe\" "
                             "-c\"C:\\ProgramData\\Kestrovane\\Tasks\\4711.conf\" -a\"10.0.0.1\" "
                             "-p1645 -s\"s\"";
    struct Case {
        void (*change)(TaskRecord &);
        const char *tail;
    };
    const Case cases[] = {
        {[](TaskRecord &r) { r.chk_n = true; },
         " -r0 -t30 -C\"CONNECT 11Mbps 802.11b\" -M\"02:00:00:00:00:01\" -n"},
        {[](TaskRecord &r) { r.edtClientIP = "10.0.0.9"; },
         " -A\"10.0.0.9\" -r0 -t30 -C\"CONNECT 11Mbps 802.11b\" -M\"02:00:00:00:00:01\""},
        {[](TaskRecord &r) {
             // Empty values drop their option entirely rather than writing "-r" with nothing after
             // it.
             r.seCount.clear();
             r.seTimeout.clear();
         },
         " -C\"CONNECT 11Mbps 802.11b\" -M\"02:00:00:00:00:01\""},
        {[](TaskRecord &r) {
             r.edtConnectInfo.clear();
             r.edtM.clear();
         },
         " -r0 -t30"},
        {[](TaskRecord &r) {
             r.seCount.clear();
             r.seTimeout.clear();
             r.edtConnectInfo.clear();
             r.edtM.clear();
             // -n is fixed text appended after every optional value, so it is always last.
             r.chk_n = true;
         },
         " -n"},
    };
    for (const Case &c : cases) {
        TaskRecord r;
        r.edtIP = "10.0.0.1";
        r.sePort = "1645";
        r.edtSecret = "s";
        c.change(r);
        std::string line = Line(r);
        EXPECT_EQ(line, head + c.tail);
        // No line end: the last byte is the option string's last character.
        EXPECT_NE(line.back(), '\n');
        EXPECT_NE(line.back(), '\r');
    }
}

// Every % is doubled in the program folder, the secret and the Connect-Info, so "a%PATH%b\" is
// written as a%%PATH%%b\\. Its trailing backslash is doubled before the closing quote. Inside
// quotation marks, & ^ | < > are left as typed.
TEST(TaskCommandFile, PercentAndTrailingBackslashKeepTheirMeaning) {
    TaskRecord r = WizardDefaults();
    r.edtSecret = "a%PATH%b\\";
    r.edtConnectInfo = "100% & more ^ | <x>";
    std::string line = BuildCommandLine(r, "C:\\100%\\", SampleConfPath, Latin1Codec());
    // 26 is the length of the quoted program path with its doubled %, plus the following space.
    EXPECT_EQ(line.substr(0, 26), "\"C:\\100%%\\eapol_test.exe\" ");
    EXPECT_NE(line.find(" -s\"a%%PATH%%b\\\\\" "), std::string::npos) << line;
    EXPECT_NE(line.find(" -C\"100%% & more ^ | <x>\" "), std::string::npos) << line;
}

TEST(TaskCommandFile, RefusesValuesThatWouldBreakTheLine) {
    struct Case {
        void (*change)(TaskRecord &);
        const char *message;
    };
    const Case cases[] = {
        {[](TaskRecord &r) { r.edtIP = "1.2.3.4\" & calc & \""; },
         "The IP address of the authentication server holds a double quote"},
        {[](TaskRecord &r) { r.edtSecret = "se\"cret"; },
         "The shared secret with the authentication server holds a double quote"},
        {[](TaskRecord &r) { r.edtClientIP = "\""; },
         "The IP address of the client holds a double quote"},
        {[](TaskRecord &r) { r.edtConnectInfo = "CONNECT \"x"; },
         "The RADIUS Connect-Info holds a double quote"},
        {[](TaskRecord &r) { r.edtM = "02:00\""; }, "The client MAC address holds a double quote"},
        {[](TaskRecord &r) { r.edtConnectInfo = "a\r\ndel x"; },
         "The RADIUS Connect-Info holds a control character"},
        {[](TaskRecord &r) { r.sePort = "1812 & calc"; },
         "The UDP port of the authentication server may hold only"},
        {[](TaskRecord &r) { r.seCount = "0|x"; },
         "The number of re-authentications may hold only"},
        {[](TaskRecord &r) { r.seTimeout = "-5"; }, "The timeout in seconds may hold only"},
    };
    for (const Case &c : cases) {
        TaskRecord r = WizardDefaults();
        c.change(r);
        try {
            Line(r);
            ADD_FAILURE() << c.message;
        } catch (const TaskValueError &e) {
            // rfind at position 0 succeeds only when the message starts with the expected text.
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
            // The message never shows the value itself (it may be the secret).
            EXPECT_EQ(std::string(e.what()).find("se\"cret"), std::string::npos);
        }
    }
}

// Default list indices give WPA-EAP and MD5. No optional lines appear, and every line ends in CR
// LF.
TEST(TaskConfFile, WizardDefaults) {
    TaskRecord r = WizardDefaults();
    r.edtSSID = "lab";
    r.edtIdentity = "bob";
    r.edtPassword = "hello";
    EXPECT_EQ(BuildConfText(r, Latin1Codec()), "network={\r\n"
                                               "ssid=\"lab\"\r\n"
                                               "key_mgmt=WPA-EAP\r\n"
                                               "eap=MD5\r\n"
                                               "identity=\"bob\"\r\n"
                                               "password=\"hello\"\r\n"
                                               "}\r\n");
}

TEST(TaskConfFile, EveryLineInOrder) {
    TaskRecord r = WizardDefaults();
    r.edtSSID = "lab net";
    r.cbxKey_mgmt = 1;
    r.cbxEAP = 5; // PEAP
    r.edtIdentity = "bob";
    r.edtAnonymous_identity = "anon";
    r.edtPassword = "pw";
    // The first-phase paths and key password are trimmed, so "  ...ca.pem\t" and " kpw " lose
    // their blanks. The second-phase values at 736 are not trimmed: " ca2 " keeps its spaces.
    r.edtCa_cert = "  C:\\certs\\ca.pem\t";
    r.edtclient_cert = "C:\\certs\\client.pem";
    r.edtprivate_key = "C:\\certs\\client.key";
    r.edtprivate_key_passwd = " kpw ";
    TurnOnEveryPhase1Box(r);
    r.Innerauth = "PEAP";
    // Index 2 of the PEAP list is written as MSCHAPV2 once Phase2Text strips "EAP-".
    r.cbxEAP_PEAP = 2;
    r.edtca_cert2 = " ca2 ";
    r.edtclient_cert2 = "c2";
    r.edtprivate_key2 = "k2";
    r.edtprivate_key2_passwd = "p2";
    EXPECT_EQ(BuildConfText(r, Latin1Codec()),
              "network={\r\n"
              "ssid=\"lab net\"\r\n"
              "key_mgmt=IEEE8021X\r\n"
              "eap=PEAP\r\n"
              "identity=\"bob\"\r\n"
              "anonymous_identity=\"anon\"\r\n"
              "password=\"pw\"\r\n"
              "ca_cert=\"C:\\certs\\ca.pem\"\r\n"
              "client_cert=\"C:\\certs\\client.pem\"\r\n"
              "private_key=\"C:\\certs\\client.key\"\r\n"
              "private_key_passwd=\"kpw\"\r\n"
              "phase1=\"peapver=1 peaplabel=1 peap_outer_success=0 include_tls_length=1 "
              "result_ind=1 sim_min_num_chal=3 crypto_binding=2\"\r\n"
              "phase2=\"auth=MSCHAPV2\"\r\n"
              "ca_cert2=\" ca2 \"\r\n"
              "client_cert2=\"c2\"\r\n"
              "private_key2=\"k2\"\r\n"
              "private_key2_passwd=\"p2\"\r\n"
              "}\r\n");
}

// gbPhase2Enabled false suppresses the second-phase lines even though their text is set. An empty
// Innerauth gives no phase2 line, and no phase-1 box is on by default.
TEST(TaskConfFile, NoPhaseLinesWithoutAnInnerListInForce) {
    TaskRecord r = WizardDefaults();
    r.Innerauth = "";
    r.gbPhase2Enabled = false; // MD5: the phase-2 edits are disabled but keep their text
    r.edtca_cert2 = "ca2";
    r.edtprivate_key2_passwd = "p2";
    r.edtCa_cert = "   "; // only blanks: no line
    std::string text = BuildConfText(r, Latin1Codec());
    // Searching for "ca_cert" covers both ca_cert and ca_cert2, since the second contains the
    // first.
    for (const char *absent : {"phase1=", "phase2=", "ca_cert", "private_key2_passwd"})
        EXPECT_EQ(text.find(absent), std::string::npos) << absent;
    // The block still closes with "}" and CR LF when every optional line is left out.
    EXPECT_EQ(text.substr(text.size() - 3), "}\r\n");
}

TEST(TaskConfFile, Phase1Texts) {
    const struct {
        void (*change)(TaskRecord &);
        const char *text;
    } cases[] = {
        {[](TaskRecord &) {}, ""},
        {[](TaskRecord &r) {
             r.chkpeaplabel = true;
             r.cbxpeaplabel = 1;
         },
         "peaplabel=1"},
        {[](TaskRecord &r) {
             // Index -1 gives an empty item text, so the key is written with nothing after it.
             r.chkpeapver = true;
             r.cbxPEAPVer = -1;
         },
         "peapver="},
        {[](TaskRecord &r) {
             // crypto_binding writes its index as a number, so -1 appears as "-1".
             r.chkcrypto_binding = true;
             r.cbxcrypto_binding = -1;
         },
         "crypto_binding=-1"},
        {[](TaskRecord &r) {
             // Two boxes are joined by one space, and Trim removes the leading one.
             r.chkpeapver = true;
             r.chkresult_ind = true;
         },
         "peapver=0 result_ind=1"},
    };
    for (const auto &c : cases) {
        TaskRecord r;
        c.change(r);
        EXPECT_EQ(Phase1Text(r), c.text);
    }
}

// Under PEAP, "EAP-" is stripped and written as auth=. Under TTLS, an item with "EAP-" becomes
// autheap=, and any other item is upper-cased, so MSCHAPv2 becomes MSCHAPV2. Innerauth is compared
// case-sensitively, so "peap" gives an empty text.
TEST(TaskConfFile, Phase2Texts) {
    const struct {
        const char *list;
        const char *item;
        const char *text;
    } cases[] = {
        {"PEAP", "EAP-MD5", "auth=MD5"},
        {"PEAP", "EAP-TLS", "auth=TLS"},
        {"PEAP", "EAP-MSCHAPV2", "auth=MSCHAPV2"},
        {"PEAP", "EAP-GTC", "auth=GTC"},
        {"PEAP", "EAP-OTP", "auth=OTP"},
        {"PEAP", "EAP-SIM", "auth=SIM"},
        {"PEAP", "EAP-AKA", "auth=AKA"},
        {"TTLS", "PAP", "auth=PAP"},
        {"TTLS", "CHAP", "auth=CHAP"},
        {"TTLS", "MSCHAP", "auth=MSCHAP"},
        {"TTLS", "MSCHAPv2", "auth=MSCHAPV2"}, // the client refuses auth=MSCHAPv2
        {"TTLS", "EAP-MD5", "autheap=MD5"},
        {"TTLS", "EAP-MSCHAPV2", "autheap=MSCHAPV2"},
        {"TTLS", "EAP-AKA", "autheap=AKA"},
        {"", "EAP-MD5", ""},
        {"peap", "EAP-MD5", ""},
    };
    for (const auto &c : cases) {
        TaskRecord r;
        r.Innerauth = c.list;
        // Both indices are set from the same name, because only the list named by Innerauth is
        // read.
        r.cbxEAP_PEAP = FindItem(EapPeapItems, c.item);
        r.cbxEAP_TTLS = FindItem(EapTtlsItems, c.item);
        EXPECT_EQ(Phase2Text(r), c.text) << c.list << " " << c.item;
    }
}

TEST(TaskConfFile, ValuesArriveUnchanged) {
    const struct {
        const char *ssid;
        const char *password;
        const char *ssidLine;
        const char *passwordLine;
    } cases[] = {
        // A quote followed later by # would end the value at the # in the client.
        {"a\"b#c", "p\"w#1", "ssid=6122622363", "password=7022772331"},
        {"hash#tag", "100%", "ssid=\"hash#tag\"", "password=\"100%\""},
        // The NT hash form works only unquoted.
        {"x", "hash:8846f7eaee8fb117ad06bdd830b7586c", "ssid=\"x\"",
         "password=hash:8846f7eaee8fb117ad06bdd830b7586c"},
        {"x", "hash:8846f7eaee8fb117ad06bdd830b7586", "ssid=\"x\"",
         "password=\"hash:8846f7eaee8fb117ad06bdd830b7586\""},
        {"x", "hash:8846f7eaee8fb117ad06bdd830b7586g", "ssid=\"x\"",
         "password=\"hash:8846f7eaee8fb117ad06bdd830b7586g\""},
        // Non-ASCII: the password goes as UTF-8, the SSID as its ANSI bytes.
        {"caf\xe9", "p\xe4ss", "ssid=636166e9", "password=70c3a47373"},
        {"tab\tin", "", "ssid=74616209696e", "password=\"\""},
    };
    for (const auto &c : cases) {
        TaskRecord r;
        r.edtSSID = c.ssid;
        r.edtPassword = c.password;
        std::string text = BuildConfText(r, Latin1Codec());
        EXPECT_NE(text.find(std::string("\r\n") + c.ssidLine + "\r\n"), std::string::npos) << text;
        EXPECT_NE(text.find(std::string("\r\n") + c.passwordLine + "\r\n"), std::string::npos)
            << text;
    }
}

TEST(TaskConfFile, PasswordsAndIdentitiesGoAsUtf8) {
    // The client reads them as UTF-8 and sends the identities as the RADIUS
    // User-Name, which is UTF-8; a key password in ANSI bytes does not open its key.
    TaskRecord r = WizardDefaults();
    r.edtSSID = "caf\xe9";
    r.edtIdentity = "j\xfcrgen";
    r.edtAnonymous_identity = "\xe4non";
    r.edtPassword = "p\xe4ss";
    // The key password is trimmed before conversion, so " cl\xe9 " yields 636cc3a9 with no 20 for
    // the spaces.
    r.edtprivate_key_passwd = " cl\xe9 ";
    r.Innerauth = "PEAP";
    r.edtprivate_key2_passwd = "cl\xe9";
    const std::string text = BuildConfText(r, Latin1Codec());
    for (const char *line :
         {"ssid=636166e9", "identity=6ac3bc7267656e", "anonymous_identity=c3a46e6f6e",
          "password=70c3a47373", "private_key_passwd=636cc3a9", "private_key2_passwd=636cc3a9"})
        EXPECT_NE(text.find(std::string("\r\n") + line + "\r\n"), std::string::npos) << line << "\n"
                                                                                     << text;
}

// For each field, the longest value that fits must be written within ConfLineMax, and one more
// character must be refused. The refusal must name the field, give the limit and not show the
// value.
TEST(TaskConfFile, LineLongerThanTheClientReadsIsRefusedByName) {
    const struct {
        const char *field;
        const char *key;
        std::string TaskRecord::*value;
        char fill; // '\t' and '\xe9' make the hex form: two characters per byte
        // The hex form's bytes: how many for each character typed, and of what.
        size_t bytes = 1;
        const char *form = "of its text";
    } cases[] = {
        {"SSID", "ssid", &TaskRecord::edtSSID, 's'},
        {"SSID", "ssid", &TaskRecord::edtSSID, '\xe9'},
        {"identity", "identity", &TaskRecord::edtIdentity, 'i'},
        {"anonymous identity", "anonymous_identity", &TaskRecord::edtAnonymous_identity, 'a'},
        {"password", "password", &TaskRecord::edtPassword, 'p'},
        {"password", "password", &TaskRecord::edtPassword, '\t', 1, "of its UTF-8 form"},
        // An accented letter is two bytes of UTF-8: 497 of them make 994 bytes.
        {"password", "password", &TaskRecord::edtPassword, '\xe9', 2, "of its UTF-8 form"},
        {"password for the private key file", "private_key_passwd",
         &TaskRecord::edtprivate_key_passwd, '\xe9', 2, "of its UTF-8 form"},
        {"CA certificate", "ca_cert", &TaskRecord::edtCa_cert, 'c'},
        {"client certificate", "client_cert", &TaskRecord::edtclient_cert, 'c'},
        {"client private key", "private_key", &TaskRecord::edtprivate_key, 'k'},
        {"password for the private key file", "private_key_passwd",
         &TaskRecord::edtprivate_key_passwd, 'k'},
        {"CA certificate 2", "ca_cert2", &TaskRecord::edtca_cert2, 'c'},
        {"client certificate 2", "client_cert2", &TaskRecord::edtclient_cert2, 'c'},
        {"client private key 2", "private_key2", &TaskRecord::edtprivate_key2, 'k'},
        {"password for private key 2", "private_key2_passwd", &TaskRecord::edtprivate_key2_passwd,
         'k'},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(static_cast<unsigned char>(c.fill)));
        // The longest value whose line "key=..." still fits: 994 bytes of a
        // password in hex form, 1986 characters of a quoted one.
        const size_t head = std::string(c.key).size() + 1;
        const bool hex = c.fill == '\t' || c.fill == '\xe9';
        // This matches Written, where room is ConfLineMax minus the key and "=". For a password,
        // head is 9: quoted, it fits 1997-9-2=1986 characters; in hex, (1997-9)/2=994 bytes. For
        // an SSID of 0xE9, head is 5 and there is no UTF-8 step, so 996 characters fit.
        const size_t fits = hex ? (ConfLineMax - head) / 2 / c.bytes : ConfLineMax - head - 2;
        // The refusal says the limit in what the user typed.
        const std::string limit =
            hex ? std::string("written in hex, two characters for each byte ") + c.form +
                      ", so at most " + std::to_string((ConfLineMax - head) / 2) + " bytes ("
                : ": at most " + std::to_string(fits) + " characters. Shorten it.";
        TaskRecord r = WizardDefaults();
        r.Innerauth = "PEAP";
        r.*(c.value) = std::string(fits, c.fill);
        const std::string text = BuildConfText(r, Latin1Codec());
        // The leading "\n" and trailing "=" keep "private_key" from matching "private_key2=" or
        // "private_key_passwd=".
        const size_t at = text.find(std::string("\n") + c.key + "=");
        ASSERT_NE(at, std::string::npos) << c.key;
        // Measures from just after the LF to the CR, which is the line without its line end.
        EXPECT_LE(text.find('\r', at) - at - 1, ConfLineMax) << c.key;

        r.*(c.value) = std::string(fits + 1, c.fill);
        try {
            BuildConfText(r, Latin1Codec());
            ADD_FAILURE() << c.key << " " << fits + 1;
        } catch (const TaskValueError &e) {
            const std::string m = e.what();
            EXPECT_EQ(m.rfind(std::string("The ") + c.field + " is too long", 0), 0u) << m;
            EXPECT_NE(m.find(limit), std::string::npos) << m;
            // Eight fill characters in a row would show the value in the message.
            EXPECT_EQ(m.find(std::string(8, c.fill)), std::string::npos) << "shows the value";
        }
    }
    // Pins both limits, so changing either one fails here as well as in the length checks above.
    EXPECT_EQ(ConfLineMax, 1997u);
    EXPECT_EQ(CommandLineMax, 8190u);
}

TEST(TaskCommandFile, LineLongerThanTheCommandInterpreterAcceptsIsRefused) {
    TaskRecord r = WizardDefaults();
    r.edtConnectInfo = "x";
    // The line with a one-character Connect-Info, minus that character, leaves exactly the room
    // for a Connect-Info `fits` long, which makes the line exactly CommandLineMax.
    const size_t fits = CommandLineMax - Line(r).size() + 1;
    struct Case {
        std::string connectInfo;
        bool fits;
    };
    const Case cases[] = {
        {std::string(fits, 'c'), true},
        {std::string(fits + 1, 'c'), false},
        // A % is doubled in the line, and counts twice.
        {std::string(fits - 1, 'c') + "%", false},
        {"CONNECT " + std::string(8200, 'c'), false},
    };
    for (const Case &c : cases) {
        r.edtConnectInfo = c.connectInfo;
        if (c.fits) {
            EXPECT_EQ(Line(r).size(), CommandLineMax);
            continue;
        }
        try {
            Line(r);
            ADD_FAILURE() << c.connectInfo.size();
        } catch (const TaskValueError &e) {
            const std::string m = e.what();
            EXPECT_NE(m.find("more than the 8190 the command interpreter accepts. Shorten the "
                             "RADIUS Connect-Info."),
                      std::string::npos)
                << m;
            EXPECT_EQ(m.find("cccccccc"), std::string::npos) << "shows the value";
        }
    }
    // The shared secret is the longest value: it is named, never shown.
    r.edtConnectInfo = "c";
    // Now the secret is the longest value, so Finish names the shared secret.
    r.edtSecret = std::string(8200, 's');
    try {
        Line(r);
        ADD_FAILURE();
    } catch (const TaskValueError &e) {
        EXPECT_NE(std::string(e.what()).find("Shorten the shared secret with the authentication "
                                             "server."),
                  std::string::npos)
            << e.what();
        EXPECT_EQ(std::string(e.what()).find("ssss"), std::string::npos);
    }
}

TEST(TaskCommandFile, TwoByteCharactersInTheAnsiCodePage) {
    // 0x83 0x5C is one Shift-JIS character whose second byte is a backslash's.
    const struct {
        const char *secret;
        const char *written;
    } cases[] = {
        {"\x83\x5c", "-s\"\x83\x5c\""},
        {"\x83\x5c\\", "-s\"\x83\x5c\\\\\""},
        {"a\\\x83\x5c", "-s\"a\\\x83\x5c\""},
        {"\\\\", "-s\"\\\\\\\\\""},
        {"\x83", "-s\"\x83\""}, // a lead byte at the end stands alone
    };
    for (const auto &c : cases) {
        TaskRecord r = WizardDefaults();
        r.edtSecret = c.secret;
        const std::string line =
            BuildCommandLine(r, SampleProgramDir, SampleConfPath, ShiftJisCodec());
        EXPECT_NE(line.find(std::string(" ") + c.written + " "), std::string::npos) << line;
    }
    // The length is counted in characters: 4,100 two-byte characters fit.
    TaskRecord r = WizardDefaults();
    r.edtConnectInfo.clear();
    // 4100 two-byte characters are 8200 bytes but 4100 characters, so the line fits under
    // Shift-JIS. Counted byte by byte under Latin1, it exceeds 8190.
    for (int i = 0; i < 4100; ++i)
        r.edtConnectInfo += "\x83\x5c";
    EXPECT_NO_THROW(BuildCommandLine(r, SampleProgramDir, SampleConfPath, ShiftJisCodec()));
    EXPECT_THROW(Line(r), TaskValueError); // as single bytes they would not
}

TEST(TaskCommandFile, ConversionErrorsNameTheField) {
    TaskTextCodec codec = Latin1Codec();
    // ToCommand is called only for values, never for the line's fixed ASCII text, so only fields
    // containing 0xE9 throw.
    codec.ToCommand = [](const std::string &s, const char *field) -> std::string {
        if (s.find('\xe9') != std::string::npos)
            throw TaskValueError(std::string("The ") + field + " cannot be written");
        return s;
    };
    TaskRecord r = WizardDefaults();
    r.edtSecret = "s\xe9";
    try {
        BuildCommandLine(r, SampleProgramDir, SampleConfPath, codec);
        ADD_FAILURE();
    } catch (const TaskValueError &e) {
        EXPECT_STREQ(e.what(), "The shared secret with the authentication server cannot be "
                               "written");
    }
    r.edtSecret = "s";
    // The program folder is also passed through ToCommand, so a folder containing 0xE9 is refused
    // too.
    EXPECT_THROW(BuildCommandLine(r, "C:\\Caf\xe9\\", SampleConfPath, codec), TaskValueError);
}
