// The secrets read back from the command and configuration files, tested as
// the inverse of their writer: what BuildCommandLine and BuildConfText write
// comes back as the client gets it.
#include "taskmanager/taskfiles/TaskTextCodecSample.h"
#include "taskmanager/taskfiles/uEapolFiles.h"
#include "taskmanager/taskfiles/uEapolSecrets.h"
#include "taskmanager/taskfiles/uTaskErrors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

namespace {

const char ProgramDir[] = "C:\\Program Files\\Kestrovane\\";
const char ConfPath[] = "C:\\ProgramData\\Kestrovane\\Tasks\\4711.conf";

using Values = std::vector<std::string>;

// The run's environment in the tests: a few variables, names without regard
// to case as on Windows.
bool TestEnvironment(const std::string &name, std::string &value) {
    static const std::pair<const char *, const char *> vars[] = {
        {"PATH", "C:\\Windows;C:\\Lab Tools"},
        {"HEAD", "SecRet"},
        {"AMP", "s3&c"},
        {"QUOTE", "a\"b"},
    };
    std::string upper = name;
    for (char &c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const auto &var : vars)
        if (upper == var.first) {
            value = var.second;
            return true;
        }
    return false;
}

const char CommandFile[] = "\"C:\\ProgramData\\Kestrovane\\Tasks\\4711.cmd\"";

CommandFileRun RunOf(const TaskTextCodec &codec) {
    return {codec.IsLeadByte, TestEnvironment, CommandFile};
}

// The shared secret `secret` written into a command file and read back.
Values SharedSecretRoundTrip(const std::string &secret, const TaskTextCodec &codec) {
    TaskRecord r;
    r.edtSecret = secret;
    r.edtClientIP = "10.0.0.2";
    r.edtConnectInfo = "-sfake -s fake"; // looks like -s, but is the -C value
    r.chk_n = true;
    return CommandLineSharedSecrets(BuildCommandLine(r, ProgramDir, ConfPath, codec), RunOf(codec));
}

bool Has(const Values &values, const std::string &value) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

// Every string of up to `length` characters of `alphabet`.
Values AllStrings(const Values &alphabet, size_t length) {
    Values all{""}, last{""};
    for (size_t n = 0; n < length; ++n) {
        Values next;
        for (const std::string &s : last)
            for (const std::string &c : alphabet)
                next.push_back(s + c);
        all.insert(all.end(), next.begin(), next.end());
        last = next;
    }
    all.erase(all.begin()); // the empty one
    return all;
}

} // namespace

// Every value of the characters that the command interpreter or the
// program's argument splitting treat specially comes back whole.
TEST(CommandFileSecret, EveryValueTheWriterWritesComesBack) {
    const struct {
        const char *name;
        TaskTextCodec codec;
        Values alphabet;
    } cases[] = {
        {"Western", Latin1Codec(), {"a", "%", "^", "&", "!", "\\", " ", "\xe9", "|", "<"}},
        // Two-byte characters whose second byte is a backslash or a caret.
        {"Shift-JIS", ShiftJisCodec(), {"a", "\\", "%", "^", "\x95\x5c", "\x83\x5e"}},
    };
    for (const auto &c : cases)
        for (const std::string &secret : AllStrings(c.alphabet, 3))
            EXPECT_EQ(SharedSecretRoundTrip(secret, c.codec), Values{secret})
                << c.name << ": [" << secret << "]";
    for (const char *secret : {"k%PATH%&x^y!", "tail\\\\", "100%%done%", "!VAR!", "-t5"})
        EXPECT_EQ(SharedSecretRoundTrip(secret, Latin1Codec()), Values{secret}) << secret;
}

// Lines a hand edit may leave: what the client gets from each, after the
// command interpreter's expansion in the run's environment, its commands and
// carets, the program's argument splitting and the client's options.
TEST(CommandFileSecret, HandEditedLinesGiveWhatTheClientGets) {
    const struct {
        const char *name;
        const char *text;
        Values secrets;
    } cases[] = {
        {"value as the next argument", "\"C:\\k\\eapol_test.exe\" -s plain -t5", {"plain"}},
        {"options combined", "eapol_test.exe -nsSecRet1 -t5", {"SecRet1"}},
        {"options combined, value next", "eapol_test.exe -ens SecRet1", {"SecRet1"}},
        {"-s as the value of -c", "eapol_test.exe -c -sfake -C\"-s fake\"", {}},
        {"-s within the value of -c", "eapol_test.exe -c-s -sreal", {"real"}},
        {"the smart card PIN", "eapol_test.exe -P1234 -s x", {"1234", "x"}},
        {"variable in quotation marks",
         "eapol_test.exe -s\"%PATH%x\"",
         {"C:\\Windows;C:\\Lab Toolsx"}},
        {"variable unquoted, blank in its value",
         "eapol_test.exe -s%PATH%x",
         {"C:\\Windows;C:\\Lab"}},
        {"variable name in any case", "eapol_test.exe -s%head%1", {"SecRet1"}},
        {"variable not set", "eapol_test.exe -s%UNDEFINED%x", {"x"}},
        {"variable not set, alone", "eapol_test.exe -s%UNDEFINED% -t5", {"-t5"}},
        {"lone %", "eapol_test.exe -sab%cd", {"abcd"}},
        {"lone % after a closed pair", "eapol_test.exe -s%HEAD%%x", {"SecRetx"}},
        {"lone % before a colon", "eapol_test.exe -s\"ab%\" -M\"02:00:01\"", {"ab00:01"}},
        // Windows' interpreter drops the % of these two; Wine's keeps it.
        {"colon that opens nothing", "eapol_test.exe -s%HEAD:bad%x", {"HEAD:badx"}},
        {"name ending in a colon", "eapol_test.exe -s%HEAD:%x", {"x"}},
        {"%%", "eapol_test.exe -s100%%", {"100%"}},
        {"%% before a name", "eapol_test.exe -s%%HEAD%%", {"%HEAD%"}},
        {"parameters", "eapol_test.exe -s%1a%*b%9", {"ab"}},
        {"the command file itself", "eapol_test.exe -s%~n0", {"4711"}},
        {"the command file in quotation marks",
         "eapol_test.exe -s%0",
         {"C:\\ProgramData\\Kestrovane\\Tasks\\4711.cmd"}},
        {"part of a variable", "eapol_test.exe -s%HEAD:~1,3%-%HEAD:~-2%", {"ecR-et"}},
        {"variable with a replacement", "eapol_test.exe -s%HEAD:ret=RET%", {"SecRET"}},
        {"part of a variable not set", "eapol_test.exe -s%NONE:~1%", {"~1"}},
        {"a & from a variable ends the command", "eapol_test.exe -s%AMP%", {"s3"}},
        {"a & from a variable in quotation marks", "eapol_test.exe -s\"%AMP%\"", {"s3&c"}},
        {"a quotation mark from a variable", "eapol_test.exe -s%QUOTE%\"", {"ab"}},
        {"a caret does not keep a variable", "eapol_test.exe -s^%HEAD^%x", {"x"}},
        {"unquoted with carets", "eapol_test.exe -sa^&b^^c -t5", {"a&b^c"}},
        {"caret inside quotation marks stays", "eapol_test.exe -s\"a^&b\"", {"a^&b"}},
        {"caret at the end joins the next line", "eapol_test.exe -sab^\r\ncd -t5", {"abcd"}},
        {"carriage return within a line", "eapol_test.exe -sa\rb", {"ab"}},
        {"escaped quotation mark", "eapol_test.exe -s\"a\\\"b\" -n", {"a\"b"}},
        {"quotation marks within the argument", "eapol_test.exe -sab\"c d\"e", {"abc de"}},
        {"doubled quotation mark inside quoting", "eapol_test.exe -s\"a\"\"b\"", {"a\"b"}},
        {"in a block", "(eapol_test.exe -sblock)", {"block"}},
        {"in the block of an if, over lines",
         "if exist x.conf (\r\n  eapol_test.exe -sone) else (eapol_test.exe -stwo\r\n)",
         {"one", "two"}},
        {"parentheses within an argument", "eapol_test.exe -sa(b)c -s (d)", {"a(b)c", "(d)"}},
        {"unquoted & ends the command",
         "eapol_test.exe -sfirst&echo -ssecond",
         {"first", "second"}},
        {"every line of the file",
         "@echo off\r\neapol_test.exe -s\"one\"\r\neapol_test.exe -s\"two\"\n",
         {"one", "two"}},
        // set commands change the variables of the lines after them.
        {"variable set before",
         "set S=LongShared-77\r\neapol_test.exe -s\"%S%\"",
         {"LongShared-77"}},
        {"variable set in quotation marks",
         "@set \"S=a&b \" ignored\r\neapol_test.exe -s\"%s%\"",
         {"a&b "}},
        // The echo of a set command shows its carets.
        {"value with trailing blanks and carets",
         "  set S=a^&b  \r\neapol_test.exe -s\"%S%\"",
         {"a&b  ", "a^&b  "}},
        {"value up to the next command",
         "set S=one& set T=two\r\neapol_test.exe -s\"%S%%T%\"",
         {"onetwo"}},
        {"variable of the environment set again",
         "set HEAD=new\r\neapol_test.exe -s%HEAD%",
         {"new"}},
        {"variable unset", "set HEAD=\r\neapol_test.exe -s%HEAD%x", {"x"}},
        {"the last set holds", "set S=one\r\nset S=two\r\neapol_test.exe -s%S%", {"two"}},
        {"a blank before = is part of the name",
         "set S =x\r\neapol_test.exe -s%S%y -P%S %",
         {"y", "x"}},
        {"set on the same line comes too late", "set S=late& eapol_test.exe -s%S%x", {"x"}},
        {"set in the same block comes too late",
         "(\r\n  set S=late\r\n  eapol_test.exe -s%S%x\r\n)\r\neapol_test.exe -s%S%",
         {"x", "late"}},
        {"set over two lines", "set S=ab^\r\ncd\r\neapol_test.exe -s%S%", {"abcd"}},
        {"no set", "set\r\nset S\r\nset /a S=1\r\nsetx S=1\r\nset \"\r\neapol_test.exe -s%S%x", {"x"}},
        // The client would take the next argument as the value.
        {"empty value", "eapol_test.exe -s\"\" -t5", {"-t5"}},
        {"empty value at the end", "eapol_test.exe -t5 -s\"\"", {}},
        {"no -s at all", "eapol_test.exe -c\"x.conf\" -a\"1.2.3.4\"", {}},
        {"empty file", "", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CommandLineSharedSecrets(c.text, RunOf(Latin1Codec())), c.secrets) << c.name;
    // A two-byte character whose second byte is a caret, unquoted.
    EXPECT_EQ(CommandLineSharedSecrets("eapol_test.exe -s\x83^x", RunOf(ShiftJisCodec())),
              Values{"\x83^x"});
    // Without an environment every variable is unset.
    EXPECT_EQ(
        CommandLineSharedSecrets("eapol_test.exe -s%PATH%x", {Latin1Codec().IsLeadByte, {}, ""}),
        Values{"x"});
}

namespace {

// A task whose password is `value`, and whose key passwords are `value`
// after "k" and "kk".
TaskRecord RecordWith(const std::string &value) {
    TaskRecord r;
    r.edtSSID = "lab";
    r.edtIdentity = "user";
    r.edtPassword = value;
    r.edtprivate_key_passwd = "k" + value;
    r.Innerauth = "PEAP";
    r.edtprivate_key2_passwd = "kk" + value;
    return r;
}

} // namespace

// The password and both key passwords come back as the bytes the client
// reads, and as the configuration file has them (the hex form of a value
// that is not plain ASCII).
TEST(ConfFileSecret, EveryValueTheWriterWritesComesBack) {
    const struct {
        const char *value;
        const char *asWritten; // in the configuration file; empty: the value in quotation marks
    } cases[] = {
        {"peap pass", ""},
        {"pa\"ss#word", "706122737323776f7264"},
        {"100%PATH%done", ""},
        {"x^y&z!", ""},
        {"trailing\\", ""},
        {"a#b \"", "6123622022"},
        {"#", ""},
        {"'quoted'", ""},
        {"p\xe4ssw\xf6rd", "70c3a4737377c3b67264"},
        {"tab\there", "7461620968657265"},
    };
    for (const auto &c : cases) {
        const std::string conf = BuildConfText(RecordWith(c.value), Latin1Codec());
        const Values forms = ConfSecretForms(conf);
        for (const std::string prefix : {"", "k", "kk"})
            EXPECT_TRUE(Has(forms, Latin1ToUtf8(prefix + c.value))) << prefix << c.value << conf;
        const std::string written = *c.asWritten ? c.asWritten : "\"" + std::string(c.value) + "\"";
        EXPECT_TRUE(Has(forms, written)) << c.value << "\n" << conf;
        EXPECT_FALSE(Has(forms, "user")) << "the identity is no secret";
        EXPECT_FALSE(Has(forms, "lab")) << "nor is the SSID";
    }
}

TEST(ConfFileSecret, PasswordHashGivesItsDigitsAndBytes) {
    TaskRecord r = RecordWith("");
    r.edtPassword = "hash:8846F7EAEE8FB117AD06BDD830B7586C";
    const Values forms = ConfSecretForms(BuildConfText(r, Latin1Codec()));
    EXPECT_TRUE(Has(forms, "hash:8846F7EAEE8FB117AD06BDD830B7586C"));
    EXPECT_TRUE(Has(forms, "8846F7EAEE8FB117AD06BDD830B7586C"));
    EXPECT_TRUE(Has(forms, "\x88\x46\xf7\xea\xee\x8f\xb1\x17\xad\x06\xbd\xd8\x30\xb7\x58\x6c"));
    // Quoted, the same text is a plain password.
    const Values quoted = ConfSecretForms("password=\"hash:x\"\r\n");
    EXPECT_TRUE(Has(quoted, "hash:x"));
}

// Lines a hand edit may leave: the client's comment rule, its other value
// forms, every key it takes as a secret, and its way of reading lines (its
// buffer of 1999 characters, carriage returns and NULs), as measured with
// Debian's eapol_test 2.10.
TEST(ConfFileSecret, HandEditedFilesGiveWhatTheClientReads) {
    using namespace std::string_literals;
    const std::string hex1000 = std::string(2000, 'a'); // 1000 bytes of 0xaa
    const struct {
        const char *name;
        std::string text;
        Values secrets;
    } cases[] = {
        {"blanks and a comment after the value",
         "network={\n  password=\"a b\"   # old one: x\n}\n",
         {"\"a b\"", "a b"}},
        {"a # inside quotation marks stays", "\tpassword=\"a#b\"\n", {"\"a#b\"", "a#b"}},
        {"a comment line", "#password=\"old\"\npassword=\"new\"\n", {"\"new\"", "new"}},
        {"hex in upper case", "password=4142\n", {"4142", "AB"}},
        {"hex the client cannot parse", "password=7061737\n", {"7061737"}},
        {"printf form",
         "password=P\"a\\x41\\n\\\"b\"\n",
         {"P\"a\\x41\\n\\\"b\"", "a\\x41\\n\\\"b", "aA\n\"b"}},
        {"unclosed quotation mark", "password=\"abc\n", {"\"abc", "abc"}},
        {"other secret keys",
         "psk=\"wpa secret\"\nwep_key0=\"wep\"\npin=\"1234\"\nmachine_password=\"mp\"\n"
         "Private_Key_Passwd=\"kp\"\n",
         {"\"wpa secret\"", "wpa secret", "\"wep\"", "wep", "\"1234\"", "1234", "\"mp\"", "mp",
          "\"kp\"", "kp"}},
        {"no secret keys",
         "identity=\"user\"\nca_cert=\"/ca.pem\"\nphase2=\"auth=MSCHAPV2\"\n"
         "sae_password_id=\"lab id\"\nmem_only_psk=1\nwep_tx_keyidx=2\n"
         "dpp_csign=3059\ndpp_connector=\"eyJ0eXAiOiJkcHBDb24ifQ\"\n",
         {}},

        {"empty values", "password=\nprivate_key_passwd=   \npsk=\"\"\npin=P\"\"\n", {}},
        // Lines end at line feeds only; carriage returns around the line go.
        {"carriage return inside a quoted value",
         "password=\"Sec\rret99x\"\r\n",
         {"\"Sec\rret99x\"", "Sec\rret99x"}},
        {"carriage returns around the line", "\r \rpassword=\"a b\"\r \r\r\n", {"\"a b\"", "a b"}},
        {"carriage return in a comment line", "\r#\rpassword=\"old\"\n", {}},
        // The first 1999 characters of a line: a hex value keeps 995 bytes,
        // a quoted one loses its closing quotation mark (the client quotes
        // what is left in its "invalid quotation" message).
        {"hex value past the buffer",
         "password=" + hex1000 + "\r\n",
         {std::string(1990, 'a'), std::string(995, '\xaa')}},
        {"quoted value past the buffer",
         "password=\"" + std::string(2100, 'b') + "\"\n",
         {"\"" + std::string(1989, 'b'), std::string(1989, 'b')}},
        {"comment mark as the 1999th character, quotation mark past it",
         "password=\"peap pass\"" + std::string(1978, ' ') + "#x\"\n",
         {"\"peap pass\"", "peap pass"}},
        {"closing quotation mark past the buffer",
         "password=\"peap pass" + std::string(1980, ' ') + "\"\n",
         {"\"peap pass", "peap pass"}},
        {"the rest of a long line is no line",
         "#" + std::string(1998, 'x') + "password=\"leak\"\n" + "#" + std::string(3000, 'y') +
             "psk=\"leak\"\npin=\"1234\"\n",
         {"\"1234\"", "1234"}},
        // A NUL ends the line's text; the rest of a piece that did not fill
        // the buffer is read as the next line, and one that begins with a NUL
        // takes the next line with it.
        {"NUL inside a value",
         "password=\"ab\0cd\"\npin=61\0"
         "00\n"s,
         {"\"ab", "ab", "61", "a"}},
        {"NUL, the rest of the buffer's text a line of its own",
         "#\0"s + std::string(1997, 'x') + "password=\"zz\"\n",
         {"\"zz\"", "zz"}},
        {"NUL at a line's start takes the next line",
         "\0\npassword=\"zz\"\npsk=\"yy\"\n"s,
         {"\"yy\"", "yy"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ConfSecretForms(c.text), c.secrets) << c.name;
}

// Every key whose value the client takes as a secret or key, each dumped in
// its output as it parses the file (the MACsec CAK and CKN and WEP keys in
// hex, the DPP private keys byte by byte), and the P"..." escapes as the
// client decodes them.
TEST(ConfFileSecret, KeyMaterialAndEscapesAsTheClientReadsThem) {
    const struct {
        const char *line;
        std::string bytes; // what the client reads
    } cases[] = {
        {"mka_cak=00112233445566778899aabbccddeeff",
         std::string("\x00\x11\x22\x33\x44\x55\x66\x77\x88\x99\xaa\xbb\xcc\xdd\xee\xff", 16)},
        {"mka_ckn=0a0b0c0d", "\x0a\x0b\x0c\x0d"},
        {"dpp_netaccesskey=307702010104", std::string("\x30\x77\x02\x01\x01\x04", 6)},
        {"dpp_pp_key=3077020101", std::string("\x30\x77\x02\x01\x01", 5)},
        {"wep_key3=0102030405", "\x01\x02\x03\x04\x05"},
        {"pin2=\"4321\"", "4321"},
        {"machine_pin=\"5678\"", "5678"},
        {"pcsc_pin=\"8765\"", "8765"},
        {"sae_password=\"sae pass\"", "sae pass"},
        {"machine_private_key_passwd=\"mk\"", "mk"},
        {"private_key2_passwd=P\"k2\\x21\"", "k2!"},
        // \x without a hex digit gives nothing; so does a backslash at the end.
        {"password=P\"ab\\xyz\"", "abyz"},
        {"password=P\"tail\\\\\\\"", "tail\\"},
        {"password=P\"end\\\"", "end"},
        {"password=P\"a\\x4g\"", "a\x04g"},
        {"password=P\"e\\e\\n\\r\\t\"", "e\x1b\n\r\t"},
        {"password=P\"o\\101\\1012\\0x\"", std::string("oAA2\0x", 6)},
        {"password=P\"n\\777\"", "n\xff"},
        {"password=P\"z\\q\\\\w\\\"\"", "zq\\w\""},
        {"password=P\"x\"y\"", "x\"y"},
    };
    for (const auto &c : cases) {
        const std::string line = c.line;
        const Values forms = ConfSecretForms(line + "\r\n");
        EXPECT_TRUE(Has(forms, c.bytes)) << line;
        EXPECT_TRUE(Has(forms, line.substr(line.find('=') + 1))) << line << ": as it stands";
    }
}

// The record's values the client gets as UTF-8; one the codec cannot convert
// (which the files cannot hold either) is given as typed, never an error.
TEST(RecordSecrets, AsTypedAndAsTheClientGetsThem) {
    TaskRecord r;
    r.edtPassword = "p\xe4ss";
    r.edtSecret = "s\xe9";
    r.edtprivate_key_passwd = "  key pass ";
    r.edtprivate_key2_passwd = "k\xe9y2";
    EXPECT_EQ(RecordSecretForms(r, Latin1Codec()),
              (Values{"p\xe4ss", "p\xc3\xa4ss", "s\xe9", "key pass", "k\xe9y2", "k\xc3\xa9y2"}));

    TaskTextCodec refusing = Latin1Codec();
    refusing.ToUtf8 = [](const std::string &, const char *field) -> std::string {
        throw TaskValueError(field);
    };
    EXPECT_EQ(RecordSecretForms(r, refusing), (Values{"p\xe4ss", "s\xe9", "key pass", "k\xe9y2"}));

    r = TaskRecord();
    r.edtprivate_key_passwd = "   ";
    EXPECT_TRUE(RecordSecretForms(r, Latin1Codec()).empty()) << "blanks are no secret";
}
