#include "taskmanager/taskfiles/uEapolFiles.h"

#include "taskmanager/taskfiles/uTaskErrors.h"
#include "taskmanager/taskfiles/uTaskFormat.h"
#include "winui/trim.h"

#include <cctype>

static std::string RemoveAll(std::string s, const std::string &what) {
    for (size_t pos; (pos = s.find(what)) != std::string::npos;)
        s.erase(pos, what.size());
    return s;
}

std::string Phase1Text(const TaskRecord &r) {
    std::string s;
    if (r.chkpeapver)
        s += " peapver=" + ItemText(PeapVerItems, r.cbxPEAPVer);
    if (r.chkpeaplabel)
        s += " peaplabel=" + std::to_string(r.cbxpeaplabel);
    if (r.chkpeap_outer_success)
        s += " peap_outer_success=0";
    if (r.chkinclude_tls_length)
        s += " include_tls_length=1";
    if (r.chkresult_ind)
        s += " result_ind=1";
    if (r.chksim_min_num_chal)
        s += " sim_min_num_chal=3";
    if (r.chkcrypto_binding)
        s += " crypto_binding=" + std::to_string(r.cbxcrypto_binding);
    return winui::Trim(s);
}

std::string Phase2Text(const TaskRecord &r) {
    std::string item = InnerAuthText(r);
    if (r.Innerauth == "PEAP")
        return "auth=" + RemoveAll(item, "EAP-");
    if (r.Innerauth == "TTLS") {
        if (item.find("EAP-") != std::string::npos)
            return "autheap=" + RemoveAll(item, "EAP-");
        // The client knows the non-EAP inner methods only by their upper-case
        // names: "auth=MSCHAPv2" is refused, "auth=MSCHAPV2" works.
        for (char &c : item)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return "auth=" + item;
    }
    return std::string();
}

// Measured with Debian's eapol_test 2.10 (a PEAP password in hex form, and a
// CA certificate path padded with "/."): lines of up to 1997 characters are
// read whole; 1998 and 1999 are still read whole, but the client prints "Long
// line in configuration file truncated"; from 2000 on it keeps the first 1999
// and goes on (a 996-byte password in hex form is used as its first 995
// bytes; a quoted value loses its closing quotation mark and the file is
// refused).
const size_t ConfLineMax = 1997;
// cmd.exe takes command lines of up to 8191 characters. Measured with Wine's
// cmd.exe and a one-line command file: 8190 characters run as written; 8191
// and 8192 run whole but it prints "Line in Batch processing possibly
// truncated"; from 8193 on it cuts the line and runs the rest as a command
// of its own. So the line stops at 8190.
const size_t CommandLineMax = 8190;

// The length in bytes of the ANSI character at `pos`: two for a two-byte
// character, whose second byte may look like ASCII. (Every byte of a UTF-8
// character is above 0x7F, so there one byte at a time will do.)
static size_t CharAt(const std::string &s, size_t pos, const TaskTextCodec &codec) {
    const bool lead = codec.IsLeadByte && codec.IsLeadByte(static_cast<unsigned char>(s[pos]));
    return lead && pos + 1 < s.size() ? 2 : 1;
}

// cmd.exe expands %NAME% even between quotation marks; %% gives one %.
// (No trail byte of a two-byte character is a %.)
static std::string DoublePercent(const std::string &s) {
    std::string out;
    for (char c : s) {
        out += c;
        if (c == '%')
            out += '%';
    }
    return out;
}

// A quotation mark would end the quoting and a line break the command.
static std::string QuotedValueFault(const std::string &value, const char *field,
                                    const TaskTextCodec &codec) {
    for (size_t pos = 0, n; pos < value.size(); pos += n) {
        n = CharAt(value, pos, codec);
        const char c = value[pos];
        if (n == 2)
            continue;
        if (c == '"')
            return std::string("The ") + field +
                   " holds a double quote (\"), which the command file cannot carry. Remove it.";
        if (static_cast<unsigned char>(c) < ' ')
            return std::string("The ") + field +
                   " holds a control character, which the command file cannot carry. Remove it.";
    }
    return std::string();
}

static const char SharedSecretField[] = "shared secret with the authentication server";

std::string SharedSecretFault(const std::string &secret, const TaskTextCodec &codec) {
    return QuotedValueFault(secret, SharedSecretField, codec);
}

namespace {

// The command line as it grows: the bytes in the command interpreter's code
// page, its length in characters, and the field that adds the most to it.
class CommandLineText {
public:
    explicit CommandLineText(const TaskTextCodec &codec) : codec_(codec) {}

    // Text of the line's own, ASCII in every code page cmd.exe reads.
    void Fixed(const char *text) {
        bytes_ += text;
        chars_ += std::char_traits<char>::length(text);
    }

    void Value(const std::string &ansi, const char *field) {
        const size_t n = codec_.Length(ansi);
        if (n > longestChars_) {
            longestChars_ = n;
            longest_ = field;
        }
        chars_ += n;
        bytes_ += codec_.ToCommand(ansi, field);
    }

    // " -x" and the value in quotation marks (QuotedValueFault refuses what
    // cannot stand there). Backslashes right before the closing quotation
    // mark are doubled, or the program's argument splitting would read the
    // last one as an escaped quotation mark; they are counted by characters,
    // as the second byte of a two-byte character may be 0x5C.
    void Quoted(const char *option, const std::string &value, const char *field) {
        const std::string fault = QuotedValueFault(value, field, codec_);
        if (!fault.empty())
            throw TaskValueError(fault);
        size_t tail = 0;
        for (size_t pos = 0, n; pos < value.size(); pos += n) {
            n = CharAt(value, pos, codec_);
            tail = n == 1 && value[pos] == '\\' ? tail + 1 : 0;
        }
        Fixed(" ");
        Fixed(option);
        Fixed("\"");
        Value(DoublePercent(value) + std::string(tail, '\\'), field);
        Fixed("\"");
    }

    // " -x" and the value as it stands: only letters and digits, so that
    // nothing in it can end the option or start another command.
    void Plain(const char *option, const std::string &value, const char *field) {
        for (char c : value)
            if (!std::isalnum(static_cast<unsigned char>(c)) ||
                static_cast<unsigned char>(c) > 0x7f)
                throw TaskValueError(std::string("The ") + field +
                                     " may hold only letters and digits in the command file.");
        Fixed(" ");
        Fixed(option);
        Value(value, field);
    }

    std::string Finish() const {
        if (chars_ > CommandLineMax)
            throw TaskValueError("The command line would be " + std::to_string(chars_) +
                                 " characters long, more than the " +
                                 std::to_string(CommandLineMax) +
                                 " the command interpreter accepts. Shorten the " + longest_ + ".");
        return bytes_;
    }

private:
    const TaskTextCodec &codec_;
    std::string bytes_;
    size_t chars_ = 0;
    size_t longestChars_ = 0;
    const char *longest_ = "";
};

} // namespace

std::string BuildCommandLine(const TaskRecord &r, const std::string &programDir,
                             const std::string &confPath, const TaskTextCodec &codec) {
    CommandLineText line(codec);
    line.Fixed("\"");
    line.Value(DoublePercent(programDir), "folder of the program");
    line.Fixed("eapol_test.exe\" -c\"");
    line.Value(DoublePercent(confPath), "path of the configuration file");
    line.Fixed("\"");
    line.Quoted("-a", r.edtIP, "IP address of the authentication server");
    line.Plain("-p", r.sePort, "UDP port of the authentication server");
    line.Quoted("-s", r.edtSecret, SharedSecretField);
    if (!r.edtClientIP.empty())
        line.Quoted("-A", r.edtClientIP, "IP address of the client");
    if (!r.seCount.empty())
        line.Plain("-r", r.seCount, "number of re-authentications");
    if (!r.seTimeout.empty())
        line.Plain("-t", r.seTimeout, "timeout in seconds");
    if (!r.edtConnectInfo.empty())
        line.Quoted("-C", r.edtConnectInfo, "RADIUS Connect-Info");
    if (!r.edtM.empty())
        line.Quoted("-M", r.edtM, "client MAC address");
    if (r.chk_n)
        line.Fixed(" -n");
    return line.Finish();
}

std::string ConfString(const std::string &value) {
    bool plain = true;
    for (char c : value) {
        unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || u > 0x7e || c == '"')
            plain = false;
    }
    return plain ? "\"" + value + "\"" : HexText(value, false);
}

bool IsPasswordHash(const std::string &value) {
    if (value.size() != 5 + 32 || value.compare(0, 5, "hash:") != 0)
        return false;
    for (size_t i = 5; i < value.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(value[i])))
            return false;
    return true;
}

namespace {

class ConfText {
public:
    explicit ConfText(const TaskTextCodec &codec) : codec_(codec) {}

    // One line; `field` names the value in it when the line is too long.
    void Line(const std::string &line, const char *field = "") {
        if (line.size() > ConfLineMax)
            throw TaskValueError(std::string("The ") + field +
                                 " is too long for the configuration file of eapol_test (a line "
                                 "of at most " +
                                 std::to_string(ConfLineMax) + " characters). Shorten it.");
        text_ += line;
        text_ += "\r\n";
    }

    void Value(const char *key, const std::string &value, const char *field) {
        Written(key, value, field, "of its text", "a character takes one byte or more");
    }

    // Passwords and identities: the client reads them as UTF-8 (and the
    // identities go out as the RADIUS User-Name, which is UTF-8).
    void Utf8Value(const char *key, const std::string &value, const char *field) {
        Written(key, codec_.ToUtf8(value, field), field, "of its UTF-8 form",
                "an ASCII character takes one, any other two to four");
    }

    const std::string &Text() const { return text_; }

private:
    // "key=" and the value as ConfString writes it. A value too long for the
    // line is refused with its limit in what the user typed: characters of a
    // quoted value, bytes of one in hex form (`form` names whose bytes,
    // `sizes` what a character takes).
    void Written(const char *key, const std::string &value, const char *field, const char *form,
                 const char *sizes) {
        const std::string text = ConfString(value);
        const size_t room = ConfLineMax - std::char_traits<char>::length(key) - 1;
        if (text.size() > room) {
            const bool quoted = !text.empty() && text[0] == '"';
            const std::string limit =
                quoted ? "at most " + std::to_string(room - 2) + " characters"
                       : "a value with characters other than printable ASCII is written in hex, "
                         "two characters for each byte " +
                             std::string(form) + ", so at most " + std::to_string(room / 2) +
                             " bytes (" + sizes + ")";
            throw TaskValueError(std::string("The ") + field +
                                 " is too long for the configuration file of eapol_test: " + limit +
                                 ". Shorten it.");
        }
        Line(std::string(key) + "=" + text, field);
    }

    const TaskTextCodec &codec_;
    std::string text_;
};

} // namespace

std::string BuildConfText(const TaskRecord &r, const TaskTextCodec &codec) {
    ConfText t(codec);
    t.Line("network={");
    t.Value("ssid", r.edtSSID, "SSID");
    t.Line("key_mgmt=" + ItemText(KeyMgmtItems, r.cbxKey_mgmt));
    t.Line("eap=" + ItemText(EapItems, r.cbxEAP));
    t.Utf8Value("identity", r.edtIdentity, "identity");
    if (!r.edtAnonymous_identity.empty())
        t.Utf8Value("anonymous_identity", r.edtAnonymous_identity, "anonymous identity");
    // The hash form is the client's own syntax and works only unquoted.
    if (IsPasswordHash(r.edtPassword))
        t.Line("password=" + r.edtPassword, "password");
    else
        t.Utf8Value("password", r.edtPassword, "password");
    const std::string caCert = winui::Trim(r.edtCa_cert);
    const std::string clientCert = winui::Trim(r.edtclient_cert);
    const std::string privateKey = winui::Trim(r.edtprivate_key);
    const std::string keyPasswd = winui::Trim(r.edtprivate_key_passwd);
    if (!caCert.empty())
        t.Value("ca_cert", caCert, "CA certificate");
    if (!clientCert.empty())
        t.Value("client_cert", clientCert, "client certificate");
    if (!privateKey.empty())
        t.Value("private_key", privateKey, "client private key");
    if (!keyPasswd.empty())
        t.Utf8Value("private_key_passwd", keyPasswd, "password for the private key file");
    const std::string phase1 = Phase1Text(r);
    if (!phase1.empty())
        t.Line("phase1=\"" + phase1 + "\"");
    if (r.Innerauth == "PEAP" || r.Innerauth == "TTLS")
        t.Line("phase2=\"" + Phase2Text(r) + "\"");
    if (r.gbPhase2Enabled) {
        if (!r.edtca_cert2.empty())
            t.Value("ca_cert2", r.edtca_cert2, "CA certificate 2");
        if (!r.edtclient_cert2.empty())
            t.Value("client_cert2", r.edtclient_cert2, "client certificate 2");
        if (!r.edtprivate_key2.empty())
            t.Value("private_key2", r.edtprivate_key2, "client private key 2");
        if (!r.edtprivate_key2_passwd.empty())
            t.Utf8Value("private_key2_passwd", r.edtprivate_key2_passwd,
                        "password for private key 2");
    }
    t.Line("}");
    return t.Text();
}
