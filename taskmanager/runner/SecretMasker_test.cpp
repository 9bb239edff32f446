// The captures in testdata/ are trimmed output of Debian's eapol_test 2.10
// against hostapd's RADIUS server with the certificates of scripts/peers.sh,
// with the configuration files the task files give (passwords in quotation
// marks, the UTF-8 password in hex, the hash form unquoted) or, for
// mka_cak, a hand-edited one. The secrets a run masks come from taskfiles,
// from the task record or from the files the client is given, as a run takes
// them.
#include "taskmanager/runner/SecretMasker.h"

#include "taskmanager/taskfiles/TaskTextCodecSample.h"
#include "taskmanager/taskfiles/uEapolSecrets.h"
#include "taskmanager/taskfiles/uTaskFormat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <set>

namespace {

using Secrets = std::vector<std::string>;

// A task's secrets as the task record holds them.
struct Values {
    std::string password, shared, key, key2;
};

TaskRecord RecordOf(const Values &v) {
    TaskRecord r;
    r.edtSSID = "lab";
    r.edtIdentity = "user";
    r.edtPassword = v.password;
    r.edtSecret = v.shared;
    r.edtprivate_key_passwd = v.key;
    r.Innerauth = "PEAP";
    r.edtprivate_key2_passwd = v.key2;
    return r;
}

// What a run masks when the task file yields the values.
Secrets FromTaskFile(const Values &v) {
    return RecordSecretForms(RecordOf(v), Latin1Codec());
}

// What it masks when the task file yields nothing: the command and
// configuration files alone.
Secrets FromClientFiles(const Values &v) {
    const TaskRecord r = RecordOf(v);
    const TaskTextCodec codec = Latin1Codec();
    Secrets s = ConfSecretForms(BuildConfText(r, codec));
    for (const std::string &secret : CommandLineSharedSecrets(
             BuildCommandLine(r, "C:\\Kestrovane\\", "C:\\Tasks\\1.conf", codec), codec.IsLeadByte))
        s.push_back(secret);
    return s;
}

std::vector<std::string> ReadCapture(const std::string &name) {
    std::ifstream in("testdata/" + name, std::ios::binary);
    EXPECT_TRUE(in.good()) << name;
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

std::vector<std::string> MaskAll(const Secrets &secrets, const std::vector<std::string> &lines) {
    SecretMasker masker(secrets);
    std::vector<std::string> out;
    for (const std::string &line : lines)
        for (const std::string &shown : masker.Feed(line))
            out.push_back(shown);
    for (const std::string &shown : masker.Finish())
        out.push_back(shown);
    return out;
}

bool IsHexPair(const std::string &s, size_t at) {
    return at + 2 <= s.size() && std::isxdigit(static_cast<unsigned char>(s[at])) &&
           std::isxdigit(static_cast<unsigned char>(s[at + 1]));
}

// Every byte the lines show in hex, in order, read across line ends: the hex
// part of dump lines (five blanks, then up to column 55), what follows
// "hexdump(len=N):" and the unspaced hex of RADIUS attributes.
std::string HexBytes(const std::vector<std::string> &lines) {
    const std::string value = "      Value: ";
    std::string bytes;
    for (const std::string &line : lines) {
        size_t from, to = line.size(), step = 3;
        const size_t dump = line.find("hexdump(len=");
        if (line.size() == 71 && line.compare(0, 5, "     ") == 0) {
            from = 4;
            to = 55;
        } else if (dump != std::string::npos) {
            from = line.find("):", dump) + 2;
        } else if (line.compare(0, value.size(), value) == 0) {
            from = value.size() - 1;
            step = 2;
        } else {
            continue;
        }
        for (size_t at = from; at + step <= to; at += step)
            if ((step == 2 || line[at] == ' ') && IsHexPair(line, at + 1))
                bytes += static_cast<char>(HexDigitValue(line[at + 1]) * 16 +
                                           HexDigitValue(line[at + 2]));
    }
    return bytes;
}

// All the text the lines show, with the text columns of dump lines read
// across line ends; only those columns without `plainLines`.
std::string ShownText(const std::vector<std::string> &lines, bool plainLines = true) {
    std::string text;
    for (const std::string &line : lines) {
        if (line.size() == 71 && line.compare(0, 5, "     ") == 0) {
            std::string column = line.substr(55);
            text += column.substr(0, column.find_last_not_of(' ') + 1);
        } else if (plainLines) {
            text += "\n" + line + "\n";
        }
    }
    return text;
}

// Whether any piece of `secret` is readable in `lines`, in hex or as text: the
// whole of a short one, eight bytes of a longer one. A short one is looked for
// only in the bytes the lines show, as their own words hold it by chance.
bool ShowsSecret(const std::vector<std::string> &lines, const std::string &secret) {
    const bool isShort = secret.size() <= kShortSecretBytes;
    const std::string hex = HexBytes(lines), text = ShownText(lines, !isShort);
    const size_t piece = std::min<size_t>(secret.size(), 8);
    for (size_t at = 0; at + piece <= secret.size(); ++at) {
        const std::string part = secret.substr(at, piece);
        if (hex.find(part) != std::string::npos || text.find(part) != std::string::npos)
            return true;
    }
    return false;
}

// The outer GTC password of gtc_long_password.txt: 300 bytes, more than one
// RADIUS attribute holds.
std::string LongGtcPassword() {
    const std::string alphabet =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_.!";
    std::string password;
    for (size_t i = 0; i < 300; ++i)
        password += alphabet[(i * 7 + 3) % alphabet.size()];
    return password;
}

// The mka_cak of peap_mka_cak.txt, as the client reads it and as the file has
// it.
const std::string kMkaCak = "\x4c\x0f\xa9\x1e\x73\xd2\xb6\x58\x30\xe7\xf1\x9a\x2c\x64\xbd\x58";
const std::string kMkaCakText = "4c0fa91e73d2b65830e7f19a2c64bd58";

struct CaptureCase {
    const char *file;
    Values values;
    Secrets more;                        // forms a run's list holds besides the values'
    std::vector<size_t> maskedLines;     // 1-based: the lines that show a secret
    std::vector<std::string> mustVanish; // as bytes in hex and as shown text
};

const CaptureCase kCaptures[] = {
    {"peap_mschapv2.txt", {"peap pass", "k%PATH%&x^y!", "", ""}, {}, {10, 43}, {"peap pass"}},
    {"ttls_pap_long_password.txt",
     {"correct horse battery staple", "k%PATH%&x^y!", "", ""},
     {},
     {10, 11, 33},
     {"correct horse battery staple"}},
    {"tls_key_password.txt",
     {"unused", "k%PATH%&x^y!", "  key pass ", ""},
     {},
     {10, 24},
     {"unused", "key pass"}},
    {"peap_password_hash.txt",
     {"hash:8846F7EAEE8FB117AD06BDD830B7586C", "k%PATH%&x^y!", "", ""},
     {},
     {9, 32},
     {"\x88\x46\xf7\xea\xee\x8f\xb1\x17\xad\x06\xbd\xd8\x30\xb7\x58\x6c"}},
    {"peap_utf8_password.txt",
     {"p\xe4ssw\xf6rd", "k%PATH%&x^y!", "", ""},
     {},
     {10, 29},
     {"p\xc3\xa4ssw\xc3\xb6rd", "p__ssw__rd"}},
    // Outer GTC: the configuration dump, the response dump, the EAP packet
    // in one line and the RADIUS packet over two EAP-Message attributes
    // (248 + 52 bytes of the password).
    {"gtc_long_password.txt",
     {LongGtcPassword(), "k%PATH%&x^y!", "", ""},
     {},
     {10,  11,  12,  13,  14,  15,  16,  17,  18,  19,  20,  21,  22,  23,
      24,  25,  26,  27,  28,  96,  97,  98,  99,  100, 101, 102, 103, 104,
      105, 106, 107, 108, 109, 110, 111, 112, 113, 114, 121, 141, 143},
     {LongGtcPassword()}},
    // One byte: masked where the client prints the password, and nowhere
    // else, though "1" and 0x31 are all over the output.
    {"gtc_one_char_password.txt", {"1", "k%PATH%&x^y!", "", ""}, {}, {10, 78, 85, 105}, {"1"}},
    // Not the MS-CHAPv2 response's Value-Size byte 0x31 in the phase 2 data.
    {"peap_one_char_password.txt", {"1", "k%PATH%&x^y!", "", ""}, {}, {10, 70}, {"1"}},
    // The phase 2 data holds the user name too, whose 'a' stays: the masked
    // User-Password is checked byte by byte in MethodCapturesAtEveryPassword.
    {"ttls_pap_one_char_password.txt", {"a", "k%PATH%&x^y!", "", ""}, {}, {10, 55}, {}},
    // A password as long as "SUCCESS" is masked wherever it shows, except in
    // the verdict.
    {"peap_success_password.txt",
     {"SUCCESS", "k%PATH%&x^y!", "", ""},
     {},
     {10, 70, 116, 117, 124},
     {"SUCCESS"}},
    {"peap_mka_cak.txt",
     {"peap pass", "k%PATH%&x^y!", "", ""},
     {kMkaCak, kMkaCakText},
     {10, 16},
     {"peap pass", kMkaCak}},
};

// The lines but the client's verdict, a word of its own.
std::vector<std::string> WithoutVerdict(std::vector<std::string> lines) {
    lines.erase(std::remove_if(
                    lines.begin(), lines.end(),
                    [](const std::string &line) { return line == "SUCCESS" || line == "FAILURE"; }),
                lines.end());
    return lines;
}

// The lines of `lines` at `numbers` (1-based).
std::vector<std::string> LinesAt(const std::vector<std::string> &lines,
                                 const std::vector<size_t> &numbers) {
    std::vector<std::string> picked;
    for (size_t n : numbers)
        picked.push_back(lines.at(n - 1));
    return picked;
}

} // namespace

// For each capture and each way a run gets the secrets (the task file, or the
// files the client is given when the task file yields none): every line that
// shows a secret is masked until no piece of it is readable, and every other
// line, the verdict included, comes out byte for byte as the client printed
// it.
TEST(SecretMasker, RealCapturesKeepNoSecretAndChangeNothingElse) {
    for (const CaptureCase &c : kCaptures)
        for (auto source : {FromTaskFile, FromClientFiles}) {
            SCOPED_TRACE(std::string(c.file) +
                         (source == FromTaskFile ? " (task file)" : " (client files)"));
            Secrets secrets = source(c.values);
            secrets.insert(secrets.end(), c.more.begin(), c.more.end());
            const std::vector<std::string> in = ReadCapture(c.file);
            const std::vector<std::string> out = MaskAll(secrets, in);
            ASSERT_EQ(out.size(), in.size());
            std::vector<size_t> changed;
            for (size_t i = 0; i < in.size(); ++i)
                if (out[i] != in[i])
                    changed.push_back(i + 1);
            EXPECT_EQ(changed, c.maskedLines);
            EXPECT_EQ(out.back(), in.back());
            for (const std::string &secret : c.mustVanish) {
                // A short secret is all over the output by chance: only the
                // lines that show it as a secret value are looked at.
                const bool isShort = secret.size() <= kShortSecretBytes;
                const std::vector<std::string> shown = LinesAt(in, c.maskedLines);
                EXPECT_TRUE(ShowsSecret(isShort ? shown : in, secret))
                    << "the capture does not show " << secret;
                EXPECT_FALSE(ShowsSecret(
                    isShort ? LinesAt(out, c.maskedLines) : WithoutVerdict(out), secret))
                    << secret;
            }
        }
}

TEST(SecretMasker, SecretSplitOverTwoDumpLinesIsMaskedInBoth) {
    const std::vector<std::string> out =
        MaskAll({"correct horse battery staple"}, ReadCapture("ttls_pap_long_password.txt"));
    EXPECT_EQ(out[9], "     ** ** ** ** ** ** ** ** ** ** ** ** ** ** ** **   ****************");
    EXPECT_EQ(out[10], "     ** ** ** ** ** ** ** ** ** ** ** **               ************    ");
}

namespace {

// A dump as the client prints it.
std::vector<std::string> Dump(const std::string &title, const std::string &bytes) {
    std::vector<std::string> lines{title + " - hexdump_ascii(len=" + std::to_string(bytes.size()) +
                                   "):"};
    for (size_t at = 0; at < bytes.size(); at += 16) {
        std::string hex = "    ", text;
        for (size_t i = at; i < at + 16; ++i) {
            if (i < bytes.size()) {
                char pair[4];
                std::snprintf(pair, sizeof pair, " %02x", static_cast<unsigned char>(bytes[i]));
                hex += pair;
                text += std::isprint(static_cast<unsigned char>(bytes[i])) ? bytes[i] : '_';
            } else {
                hex += "   ";
                text += ' ';
            }
        }
        lines.push_back(hex + "   " + text);
    }
    return lines;
}

} // namespace

TEST(SecretMasker, SecretAtAnyPlaceOfADumpIsMaskedAndNothingElse) {
    const std::string secret = "s3cret-pw";
    for (size_t offset = 0; offset + secret.size() <= 40; ++offset) {
        std::string bytes(40, '\x01');
        for (size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<char>('a' + i % 26);
        bytes.replace(offset, secret.size(), secret);
        const std::vector<std::string> in = Dump("EAP-TTLS: Phase 2 data", bytes);
        const std::vector<std::string> out = MaskAll({secret}, in);
        ASSERT_EQ(out.size(), in.size());
        EXPECT_EQ(out[0], in[0]);
        const std::string shown = HexBytes(out);
        ASSERT_EQ(shown.size(), bytes.size() - secret.size()) << "offset " << offset;
        EXPECT_EQ(shown, bytes.substr(0, offset) + bytes.substr(offset + secret.size()));
        EXPECT_EQ(ShownText(out).find("cret"), std::string::npos) << "offset " << offset;
    }
}

TEST(SecretMasker, ClearTextInAnyLine) {
    const struct {
        const char *name;
        Values values;
        const char *line;
        const char *shown;
    } cases[] = {
        {"echo of the command line",
         {"", "k%PATH%&x^y!", "", ""},
         "C:\\Tasks>\"C:\\Kestrovane\\eapol_test.exe\" -c\"C:\\Tasks\\1.conf\" -s\"k%PATH%&x^y!\" "
         "-t30",
         "C:\\Tasks>\"C:\\Kestrovane\\eapol_test.exe\" -c\"C:\\Tasks\\1.conf\" -s\"********\" "
         "-t30"},
        {"every occurrence",
         {"passw", "", "", ""},
         "passw:passw/passwpassw",
         "********:********/********"},
        {"overlapping secrets become one mask",
         {"abcde", "cdefg", "", ""},
         "xabcdefgy",
         "x********y"},
        {"the password as UTF-8",
         {"p\xe4sse", "", "", ""},
         "[p\xc3\xa4sse] [p\xe4sse]",
         "[********] [********]"},
        {"the hash form's digits in either case",
         {"hash:8846F7EAEE8FB117AD06BDD830B7586C", "", "", ""},
         "hash:8846F7EAEE8FB117AD06BDD830B7586C 8846f7eaee8fb117ad06bdd830b7586c",
         "******** ********"},
        {"the first key password trimmed", {"", "", " key pass ", ""}, "[key pass]", "[********]"},
        {"the second key password", {"", "", "", "inner"}, "[inner]", "[********]"},
        {"the key passwords as UTF-8",
         {"", "",
          " cl\xe9"
          "f1 ",
          "k\xe9y22"},
         "[cl\xc3\xa9"
         "f1] [k\xc3\xa9y22]",
         "[********] [********]"},
        {"a title before a one-line dump",
         {"", "lab-net", "", ""},
         "lab-net - hexdump(len=2): 6c 61",
         "******** - hexdump(len=2): 6c 61"},
        {"a one-line dump's bytes",
         {"pap pass", "", "", ""},
         "EAP-TTLS: data - hexdump(len=10): 00 70 61 70 20 70 61 73 73 00",
         "EAP-TTLS: data - hexdump(len=10): 00 ** ** ** ** ** ** ** ** 00"},
        // A RADIUS text attribute, as the client escapes it.
        {"the escaped form of a text attribute",
         {"M\xe9 \"\\7", "", "", ""},
         "      Value: 'M\\xc3\\xa9 \\\"\\\\7'",
         "      Value: '********'"},
        {"a line without secrets",
         {"secret", "", "", ""},
         "EAP: Status notification: started",
         "EAP: Status notification: started"},
        // The client quotes a value it cannot parse as the file has it: the
        // writer's hex form of a non-ASCII value, or a hand-edited one.
        {"the password's hex form in the client's message",
         {"p\xe4ss", "", "", ""},
         "Line 6: failed to parse password '70c3a47373'.",
         "Line 6: failed to parse password '********'."},
        {"a hex form in upper case",
         {"", "", "", "k2"},
         "Line 9: failed to parse private_key2_passwd '6B32'.",
         "Line 9: failed to parse private_key2_passwd '********'."},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MaskAll(FromTaskFile(c.values), {c.line}), std::vector<std::string>{c.shown})
            << c.name;
}

// The lines of a dump holding a secret from its byte 10 on (in its first and
// second line), as they may reach the masker: each case lists them by
// pattern: 'h' its header, '1' to '4' its lines, 'F' a foreign line, 'H'
// another dump's header, 'A' a RADIUS attribute. Exactly the secret's bytes
// are masked in every line that shows them, in hex and in the text column,
// and every other line is left as it is, in its place.
TEST(SecretMasker, DumpsAreMaskedHoweverTheyArrive) {
    const std::string secret = "S3CRET-PW/0123456789";
    const std::string hexForm = "5333435245542d50572f30313233343536373839";
    const std::string filler = "ghijklmnopqrstuvwxyz"; // no byte of any form of the secret
    const struct {
        const char *name;
        const char *pattern;
        bool hexText; // the dump holds the secret's unspaced hex form instead
    } cases[] = {
        {"whole", "h1234", false},
        {"a foreign line inside the secret", "h1F234", false},
        {"foreign lines around the secret's second line", "hF1F2F34", false},
        {"without a header", "1234", false},
        {"without a header, a foreign line inside the secret", "1F234", false},
        {"from the secret's second line on, without a header", "234", false},
        {"only the line with the secret's rest", "2", false},
        {"broken off inside the secret", "h1F", false},
        {"broken off at the end of the output", "h1", false},
        {"another dump's header breaks in", "h1H", false},
        {"a RADIUS attribute breaks in", "h1A2", false},
        {"a line that does not follow on", "h14", false},
        {"the hex form as text", "h12345", true},
        {"the hex form, broken off", "h12F", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string hidden = c.hexText ? hexForm : secret;
        const std::string bytes = filler.substr(0, 10) + hidden + filler;
        const std::vector<std::string> dump = Dump("EAP-TTLS: Phase 2 data", bytes);
        std::vector<std::string> in;
        for (const char *p = c.pattern; *p; ++p)
            in.push_back(*p == 'h'   ? dump[0]
                         : *p == 'F' ? "EAPOL: SUPP_PAE entering state AUTHENTICATING"
                         : *p == 'H' ? "ssid - hexdump_ascii(len=3):"
                         : *p == 'A' ? "   Attribute 79 (EAP-Message) length=6"
                                     : dump.at(static_cast<size_t>(*p - '0')));
        const std::vector<std::string> out = MaskAll({secret}, in);
        ASSERT_EQ(out.size(), in.size());
        for (size_t i = 0; i < in.size(); ++i) {
            const char kind = c.pattern[i];
            if (kind < '1' || kind > '9') {
                EXPECT_EQ(out[i], in[i]) << i;
                continue;
            }
            const size_t base = 16 * static_cast<size_t>(kind - '1');
            for (size_t n = 0; n < 16 && base + n < bytes.size(); ++n) {
                const bool inSecret = base + n >= 10 && base + n < 10 + hidden.size();
                const std::string hex = in[i].substr(5 + 3 * n, 2);
                if (hex == "  ")
                    break;
                EXPECT_EQ(out[i].substr(5 + 3 * n, 2), inSecret ? "**" : hex) << i << ": " << n;
                EXPECT_EQ(out[i][55 + n], inSecret ? '*' : in[i][55 + n]) << i << ": " << n;
            }
        }
    }
}

TEST(SecretMasker, HoldsADumpUntilItsLastLine) {
    const std::vector<std::string> dump = Dump("password", "correct horse battery staple");
    SecretMasker masker({"correct horse battery staple"});
    EXPECT_EQ(masker.Feed(dump[0]), std::vector<std::string>{dump[0]});
    EXPECT_TRUE(masker.Feed(dump[1]).empty());
    const std::vector<std::string> out = masker.Feed(dump[2]);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].find_first_of("0123456789"), std::string::npos) << out[0];
    EXPECT_TRUE(masker.Finish().empty());
}

TEST(SecretMasker, ADumpThatBreaksOffGoesOutBeforeTheNextLine) {
    std::vector<std::string> dump = Dump("password", "0123456789abcdef-not-shown-");
    const std::string next = "key_mgmt: 0x1";
    SecretMasker masker({"234"});
    masker.Feed(dump[0]);
    EXPECT_TRUE(masker.Feed(dump[1]).empty());
    const std::vector<std::string> out = masker.Feed(next);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].substr(0, 20), "     30 31 ** ** ** ");
    EXPECT_EQ(out[1], next);
    // An open dump at the end of the output goes out at Finish.
    masker.Feed(dump[0]);
    masker.Feed(dump[1]);
    ASSERT_EQ(masker.Finish().size(), 1u);
}

TEST(SecretMasker, EmptySecretsMaskNothingAndHoldNothing) {
    for (const CaptureCase &c : kCaptures) {
        SecretMasker masker(Secrets{""});
        for (const std::string &line : ReadCapture(c.file))
            EXPECT_EQ(masker.Feed(line), std::vector<std::string>{line});
        EXPECT_TRUE(masker.Finish().empty());
    }
    SecretMasker blanks(FromTaskFile({"", "", "   ", ""}));
    const std::vector<std::string> dump = Dump("ssid", "a   b");
    for (const std::string &line : dump)
        EXPECT_EQ(blanks.Feed(line), std::vector<std::string>{line});
}

// Where a short secret is masked, and what no secret changes. Each case: the
// forms a run's list holds, the lines the client prints, and what is shown.
TEST(SecretMasker, ShortSecretsOnlyWhereTheClientPrintsASecretValue) {
    using Lines = std::vector<std::string>;
    const std::string dumpOfOne =
        "     31                                                1               ";
    const std::string dumpOfOneMasked =
        "     **                                                *               ";
    const struct {
        const char *name;
        Secrets secrets;
        Lines in, shown;
    } cases[] = {
        // Left alone: the client's own text and bytes.
        {"a blank in text", {" "}, {"EAP: Status notification: started"}, {}},
        {"a letter in text", {"a"}, {"Reading configuration file 'peap.conf'"}, {}},
        {"a digit in text", {"1"}, {"Authentication server 127.0.0.1:18291"}, {}},
        {"a byte in a number", {"%"}, {"EAP: Received EAP-Request id=23 method=25 vendor=0"}, {}},
        {"a code page's byte in key bytes",
         {"\xdf", "\xc3\x9f", "\xe1"},
         {"EAP-PEAP: Derived key - hexdump(len=4): e1 c3 9f df", "      Value: e1e1c39f"},
         {}},
        {"a configuration dump of no secret",
         {"1"},
         {"ssid - hexdump_ascii(len=1):", dumpOfOne},
         {}},
        {"an EAP packet of another method",
         {"1"},
         {"TX EAP -> RADIUS - hexdump(len=7): 02 1b 00 07 19 31 31"},
         {}},
        {"a byte of an identity's text attribute",
         {"\xc3\xa9"},
         {"      Value: 'caf\\xc3\\xa9'"},
         {}},
        {"an identity that only holds the secret",
         {"test"},
         {"   Attribute 1 (User-Name) length=7", "      Value: 'test2'",
          "TX EAP -> RADIUS - hexdump(len=10): 02 02 00 0a 01 74 65 73 74 32",
          "identity - hexdump_ascii(len=5):",
          "     74 65 73 74 32                                    test2           "},
         {}},
        {"another text attribute equal to the secret",
         {"test"},
         {"   Attribute 30 (Called-Station-Id) length=6", "      Value: 'test'"},
         {}},
        // The verdict, whatever the secret.
        {"the verdict SUCCESS", {"SUCCESS", "E", "S"}, {"SUCCESS"}, {}},
        {"the verdict FAILURE", {"FAILURE", "E", "F"}, {"FAILURE"}, {}},
        // Hex on whole bytes only, for a secret of any length.
        {"a byte across two bytes' digits",
         {"a"},
         {"EAP-GTC: Response - hexdump(len=6): 01 18 00 06 19 21"},
         {}},
        {"a long secret's hex across byte boundaries",
         {"\x11\x80\x70\x61\x92"},
         {"      Value: 011807061921"},
         {}},
        {"a long secret's hex on byte boundaries",
         {"\x18\x07\x06\x19\x21"},
         {"      Value: 011807061921"},
         {"      Value: 01********"}},
        // Masked where the client prints a secret value.
        {"a configuration dump",
         {"1"},
         {"password - hexdump_ascii(len=1):", dumpOfOne},
         {"password - hexdump_ascii(len=1):", dumpOfOneMasked}},
        {"a key dumped in one line",
         {"\x4c\x0f"},
         {"wep_key0 - hexdump(len=3): 4c 0f 4c"},
         {"wep_key0 - hexdump(len=3): ** ** 4c"}},
        // TTLS phase 2 data: a User-Name AVP ("a1") and a User-Password AVP
        // ("a", padded): only the password's byte.
        {"the password in phase 2 data, not the user name",
         {"a"},
         {"EAP-TTLS: Encrypting Phase 2 data - hexdump(len=28): 00 00 00 01 40 00 00 0a 61 31 00 "
          "00 00 00 00 02 40 00 00 10 61 00 00 00 00 00 00 00"},
         {"EAP-TTLS: Encrypting Phase 2 data - hexdump(len=28): 00 00 00 01 40 00 00 0a 61 31 00 "
          "00 00 00 00 02 40 00 00 10 ** 00 00 00 00 00 00 00"}},
        {"phase 2 data of an identity response",
         {"a"},
         {"EAP-PEAP: Encrypting Phase 2 data - hexdump(len=9): 02 02 00 09 01 70 65 61 70"},
         {}},
        {"an outer GTC response, not its header",
         {"1"},
         {"TX EAP -> RADIUS - hexdump(len=7): 02 31 00 07 06 31 31"},
         {"TX EAP -> RADIUS - hexdump(len=7): 02 31 00 07 06 ** **"}},
        {"an outer OTP response in a RADIUS attribute",
         {"1"},
         {"   Attribute 79 (EAP-Message) length=9", "      Value: 02310007053131",
          "   Attribute 80 (Message-Authenticator) length=18"},
         {"   Attribute 79 (EAP-Message) length=9", "      Value: 0231000705****",
          "   Attribute 80 (Message-Authenticator) length=18"}},
        {"a User-Name that is the secret, escaped",
         {"\xc3\xa9"},
         {"   Attribute 1 (User-Name) length=4", "      Value: '\\xc3\\xa9'"},
         {"   Attribute 1 (User-Name) length=4", "      Value: '********'"}},
        {"the value a configuration message quotes, not its line number",
         {"6"},
         {"Line 6: failed to parse password '6'."},
         {"Line 6: failed to parse password '********'."}},
        {"a quoted value's hex on whole bytes",
         {"k2"},
         {"Line 9: failed to parse private_key2_passwd '006B32'.",
          "Line 9: failed to parse private_key2_passwd '06B32A'."},
         {"Line 9: failed to parse private_key2_passwd '00********'.",
          "Line 9: failed to parse private_key2_passwd '06B32A'."}},
        {"the interpreter's echo, however the program is spelt",
         {"ab"},
         {"C:\\Tasks>C:/Kestrovane/EAPOL_TEST.EXE -c\"C:\\Tasks\\1.conf\" -sab -t30"},
         {"C:\\Tasks>C:/Kestrovane/EAPOL_TEST.EXE -c\"C:\\Tasks\\1.conf\" -s******** -t30"}},
        {"the interpreter's echo of a set command",
         {"ab"},
         {"C:\\Tasks>set S=ab", "C:\\Tasks>set \"S=ab\" ", " set S=ab", "Set up: ab"},
         {"C:\\Tasks>set S=********", "C:\\Tasks>set \"S=********\" ", " set S=********",
          "Set up: ab"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MaskAll(c.secrets, c.in), c.shown.empty() ? c.in : c.shown) << c.name;
}

// However many EAP-Message attributes an outer GTC response takes, every
// byte of its password is masked, and nothing of the packet's header or the
// other attributes.
TEST(SecretMasker, PasswordOverManyRadiusAttributes) {
    const std::string password = LongGtcPassword() + LongGtcPassword(); // 600 bytes
    const std::string packet = std::string("\x02\x1b\x02\x5d\x06", 5) + password;
    std::vector<std::string> in{"RADIUS message: code=1 (Access-Request) identifier=1 length=640",
                                "   Attribute 1 (User-Name) length=10", "      Value: 'gtc-user'"};
    for (size_t at = 0; at < packet.size(); at += 253) {
        const std::string part = packet.substr(at, 253);
        in.push_back("   Attribute 79 (EAP-Message) length=" + std::to_string(part.size() + 2));
        in.push_back("      Value: " + HexText(part, false));
    }
    in.push_back("   Attribute 80 (Message-Authenticator) length=18");
    in.push_back("      Value: 9c05b3a6489e903ab71e13d20b45fd62");
    const std::vector<std::string> out = MaskAll({password}, in);
    ASSERT_EQ(out.size(), in.size());
    std::string values;
    for (size_t i = 0; i < in.size(); ++i) {
        const bool eapValue = i > 0 && in[i - 1].find("(EAP-Message)") != std::string::npos;
        if (eapValue)
            values += out[i].substr(13);
        else
            EXPECT_EQ(out[i], in[i]) << i;
    }
    EXPECT_EQ(values, "021b025d06" + std::string(2 * password.size(), '*'));
}

namespace {

// The captures of testdata/methods (capture.sh): every method the wizard
// offers, by its lists, as "<case>-<method>.txt".
std::vector<std::string> WizardMethods() {
    auto lower = [](std::string s) {
        for (char &c : s)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    };
    std::vector<std::string> methods;
    for (const std::string &eap : EapItems)
        if (eap != "PEAP" && eap != "TTLS")
            methods.push_back(lower(eap));
    for (const std::string &inner : EapPeapItems)
        methods.push_back("peap-" + lower(inner.substr(inner.find('-') + 1)));
    for (const std::string &inner : EapTtlsItems)
        methods.push_back("ttls-" + lower(inner));
    return methods;
}

// Every byte the lines show in hex, in order and across line ends (as
// HexBytes), with the line and column of its first digit.
struct HexSpot {
    size_t line, column;
};
std::string HexWithSpots(const std::vector<std::string> &lines, std::vector<HexSpot> &spots) {
    std::string bytes;
    for (size_t n = 0; n < lines.size(); ++n) {
        std::string one = HexBytes({lines[n]});
        if (one.empty())
            continue;
        const std::string &line = lines[n];
        const bool unspaced = line.compare(0, 13, "      Value: ") == 0;
        size_t column = line.size() == 71 && line.compare(0, 5, "     ") == 0
                            ? 5
                            : (unspaced ? 13 : line.find("):", line.find("hexdump(len=")) + 3);
        for (size_t i = 0; i < one.size(); ++i, column += unspaced ? 2 : 3)
            spots.push_back({n, column});
        bytes += one;
    }
    return bytes;
}

// Where a unique password shows in a capture: the lines that hold it as
// text, as the client escapes a RADIUS text attribute, or as bytes in hex
// (also over several lines); and the column of the first hex digit of each
// place where it begins in hex.
struct Shown {
    std::set<size_t> lines;
    std::vector<HexSpot> starts;
};
Shown WherePasswordShows(const std::vector<std::string> &lines, const std::string &password) {
    Shown shown;
    std::string escaped;
    for (char c : password) {
        const unsigned char u = static_cast<unsigned char>(c);
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\x%02x", u);
        escaped += c == '"'             ? std::string("\\\"")
                   : c == '\\'          ? std::string("\\\\")
                   : u >= 32 && u < 127 ? std::string(1, c)
                                        : std::string(hex);
    }
    for (size_t n = 0; n < lines.size(); ++n)
        if (lines[n].find(password) != std::string::npos ||
            lines[n].find(escaped) != std::string::npos)
            shown.lines.insert(n);
    std::vector<HexSpot> spots;
    const std::string bytes = HexWithSpots(lines, spots);
    for (size_t at = bytes.find(password); at != std::string::npos;
         at = bytes.find(password, at + 1)) {
        shown.starts.push_back(spots[at]);
        for (size_t i = at; i < at + password.size(); ++i)
            shown.lines.insert(spots[i].line);
    }
    return shown;
}

std::string Utf8(const std::string &ansi) {
    return Latin1ToUtf8(ansi);
}

} // namespace

// A password capture.sh ran every method with: the test's name for it, the
// captures' names begin with `file`; the password as the wizard holds it
// (ANSI). In the "identity" captures the identity is the password too.
// `fourBytes`: for a one-byte password, the captures of the same case with
// the four-byte one, whose lines are the same.
struct CapturedPassword {
    const char *name;
    const char *file;
    std::string password;
    const char *fourBytes = "four";
};

void PrintTo(const CapturedPassword &p, std::ostream *os) {
    *os << p.file;
}

// Every method of the wizard's lists, captured from the real client with
// passwords of 1, 4, 5 and 300 bytes, awkward bytes and an identity equal to
// the password (capture.sh). The lines that show the password are found in
// the capture itself, as text, escaped or in hex; for a one-byte password,
// which the client's own bytes hold all over, from the same method's capture
// with the four-byte one (with the identity, of the identity case). Exactly those lines (and
// those of the client key's password) change, no form of the password is
// left in them, and every other line comes out byte for byte as the client
// printed it.
class MethodCaptures : public ::testing::TestWithParam<CapturedPassword> {};

TEST_P(MethodCaptures, OnlyThePasswordIsMaskedInEveryMethod) {
    const CapturedPassword &p = GetParam();
    const std::string four = "Qz7j";
    // The TLS methods' client key password is the peers' one.
    const std::string keyPassword = "key pass";
    for (const std::string &method : WizardMethods()) {
        const std::string file = "methods/" + std::string(p.file) + "-" + method + ".txt";
        SCOPED_TRACE(file);
        const std::vector<std::string> in = ReadCapture(file);
        ASSERT_FALSE(in.empty());
        const bool oneByte = p.password.size() == 1;
        const std::vector<std::string> reference =
            oneByte ? ReadCapture("methods/" + std::string(p.fourBytes) + "-" + method + ".txt")
                    : in;
        ASSERT_EQ(reference.size(), in.size());
        const Shown shown = WherePasswordShows(reference, oneByte ? four : Utf8(p.password));
        EXPECT_FALSE(shown.lines.empty()) << "the capture does not show the password";
        std::set<size_t> expected;
        for (size_t n : shown.lines)
            expected.insert(n + 1);
        for (size_t n : WherePasswordShows(in, keyPassword).lines)
            expected.insert(n + 1);
        for (auto source : {FromTaskFile, FromClientFiles}) {
            SCOPED_TRACE(source == FromTaskFile ? "task file" : "client files");
            const Values values{p.password, "k%PATH%&x^y!", keyPassword, keyPassword};
            const std::vector<std::string> out = MaskAll(source(values), in);
            ASSERT_EQ(out.size(), in.size());
            std::set<size_t> changed;
            for (size_t n = 0; n < in.size(); ++n)
                if (out[n] != in[n])
                    changed.insert(n + 1);
            EXPECT_EQ(changed, expected);
            if (oneByte) {
                // The byte where the four-byte password begins is masked.
                for (const HexSpot &at : shown.starts)
                    EXPECT_EQ(out[at.line].substr(at.column, 2), "**")
                        << at.line + 1 << ": " << out[at.line];
            } else {
                EXPECT_TRUE(WherePasswordShows(out, Utf8(p.password)).lines.empty());
                EXPECT_TRUE(WherePasswordShows(out, keyPassword).lines.empty());
                EXPECT_FALSE(ShowsSecret(WithoutVerdict(out), Utf8(p.password)));
            }
        }
    }
}

std::string PasswordName(const ::testing::TestParamInfo<CapturedPassword> &info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(
    RealClient, MethodCaptures,
    ::testing::Values(CapturedPassword{"OneByteA", "one-a", "a"},
                      CapturedPassword{"OneByte1", "one-1", "1"},
                      CapturedPassword{"FourBytes", "four", "Qz7j"},
                      CapturedPassword{"FiveBytes", "five", "Kv9px"},
                      CapturedPassword{"Long", "long", LongGtcPassword()},
                      CapturedPassword{"Awkward", "awkward", "\xe9\"\\"},
                      CapturedPassword{"IdentityToo", "identity", "M\xe9 \"\\7"},
                      CapturedPassword{"IdentityTooOneByte", "identity-1", "1", "identity-4"},
                      CapturedPassword{"IdentityTooFourBytes", "identity-4", "Qz7j"}),
    PasswordName);
