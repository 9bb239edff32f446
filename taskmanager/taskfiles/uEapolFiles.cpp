#include "uEapolFiles.h"

#include "trim.h"
#include "uTaskErrors.h"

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

// cmd.exe expands %NAME% even between quotation marks; %% gives one %.
static std::string DoublePercent(const std::string &s) {
    std::string out;
    for (char c : s) {
        out += c;
        if (c == '%')
            out += '%';
    }
    return out;
}

// " -x" and the value in quotation marks. A quotation mark would end the
// quoting and a line break the command, so both are refused. Backslashes
// right before the closing quotation mark are doubled, or the program's
// argument splitting would read the last one as an escaped quotation mark.
static std::string QuotedPiece(const char *option, const std::string &value, const char *name) {
    for (char c : value) {
        if (c == '"')
            throw TaskValueError(std::string("The ") + name +
                                 " holds a double quote (\"), which the command file cannot "
                                 "carry. Remove it.");
        if (static_cast<unsigned char>(c) < ' ')
            throw TaskValueError(std::string("The ") + name +
                                 " holds a control character, which the command file cannot "
                                 "carry. Remove it.");
    }
    std::string v = DoublePercent(value);
    size_t tail = 0;
    while (tail < v.size() && v[v.size() - 1 - tail] == '\\')
        ++tail;
    v.append(tail, '\\');
    return std::string(" ") + option + "\"" + v + "\"";
}

// " -x" and the value as it stands: only letters and digits, so that nothing
// in it can end the option or start another command.
static std::string PlainPiece(const char *option, const std::string &value, const char *name) {
    for (char c : value)
        if (!std::isalnum(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) > 0x7f)
            throw TaskValueError(std::string("The ") + name +
                                 " may hold only letters and digits in the command file.");
    return std::string(" ") + option + value;
}

std::string BuildCommandLine(const TaskRecord &r, const std::string &programDir,
                             const std::string &confPath) {
    std::string opts;
    opts += " -c\"" + DoublePercent(confPath) + "\"";
    opts += QuotedPiece("-a", r.edtIP, "IP address of the authentication server");
    opts += PlainPiece("-p", r.sePort, "UDP port of the authentication server");
    opts += QuotedPiece("-s", r.edtSecret, "shared secret with the authentication server");
    if (!r.edtClientIP.empty())
        opts += QuotedPiece("-A", r.edtClientIP, "IP address of the client");
    if (!r.seCount.empty())
        opts += PlainPiece("-r", r.seCount, "number of re-authentications");
    if (!r.seTimeout.empty())
        opts += PlainPiece("-t", r.seTimeout, "timeout in seconds");
    if (!r.edtConnectInfo.empty())
        opts += QuotedPiece("-C", r.edtConnectInfo, "RADIUS Connect-Info");
    if (!r.edtM.empty())
        opts += QuotedPiece("-M", r.edtM, "client MAC address");
    if (r.chk_n)
        opts += " -n";
    return "\"" + DoublePercent(programDir) + "eapol_test.exe\" " + winui::Trim(opts);
}

std::string ConfString(const std::string &value) {
    bool plain = true;
    for (char c : value) {
        unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || u > 0x7e || c == '"')
            plain = false;
    }
    if (plain)
        return "\"" + value + "\"";
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (char c : value) {
        unsigned char u = static_cast<unsigned char>(c);
        hex += digits[u >> 4];
        hex += digits[u & 15];
    }
    return hex;
}

bool IsPasswordHash(const std::string &value) {
    if (value.size() != 5 + 32 || value.compare(0, 5, "hash:") != 0)
        return false;
    for (size_t i = 5; i < value.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(value[i])))
            return false;
    return true;
}

static void AddLine(std::string &text, const std::string &line) {
    text += line;
    text += "\r\n";
}

std::string BuildConfText(const TaskRecord &r, const AnsiToUtf8 &toUtf8) {
    std::string t;
    AddLine(t, "network={");
    AddLine(t, "ssid=" + ConfString(r.edtSSID));
    AddLine(t, "key_mgmt=" + ItemText(KeyMgmtItems, r.cbxKey_mgmt));
    AddLine(t, "eap=" + ItemText(EapItems, r.cbxEAP));
    AddLine(t, "identity=" + ConfString(r.edtIdentity));
    if (!r.edtAnonymous_identity.empty())
        AddLine(t, "anonymous_identity=" + ConfString(r.edtAnonymous_identity));
    // The hash form is the client's own syntax and works only unquoted; any
    // other password goes as UTF-8, which the MSCHAP family requires.
    if (IsPasswordHash(r.edtPassword))
        AddLine(t, "password=" + r.edtPassword);
    else
        AddLine(t, "password=" + ConfString(toUtf8(r.edtPassword)));
    const std::string caCert = winui::Trim(r.edtCa_cert);
    const std::string clientCert = winui::Trim(r.edtclient_cert);
    const std::string privateKey = winui::Trim(r.edtprivate_key);
    const std::string keyPasswd = winui::Trim(r.edtprivate_key_passwd);
    if (!caCert.empty())
        AddLine(t, "ca_cert=" + ConfString(caCert));
    if (!clientCert.empty())
        AddLine(t, "client_cert=" + ConfString(clientCert));
    if (!privateKey.empty())
        AddLine(t, "private_key=" + ConfString(privateKey));
    if (!keyPasswd.empty())
        AddLine(t, "private_key_passwd=" + ConfString(keyPasswd));
    const std::string phase1 = Phase1Text(r);
    if (!phase1.empty())
        AddLine(t, "phase1=\"" + phase1 + "\"");
    if (r.Innerauth == "PEAP" || r.Innerauth == "TTLS")
        AddLine(t, "phase2=\"" + Phase2Text(r) + "\"");
    if (r.gbPhase2Enabled) {
        if (!r.edtca_cert2.empty())
            AddLine(t, "ca_cert2=" + ConfString(r.edtca_cert2));
        if (!r.edtclient_cert2.empty())
            AddLine(t, "client_cert2=" + ConfString(r.edtclient_cert2));
        if (!r.edtprivate_key2.empty())
            AddLine(t, "private_key2=" + ConfString(r.edtprivate_key2));
        if (!r.edtprivate_key2_passwd.empty())
            AddLine(t, "private_key2_passwd=" + ConfString(r.edtprivate_key2_passwd));
    }
    AddLine(t, "}");
    return t;
}
