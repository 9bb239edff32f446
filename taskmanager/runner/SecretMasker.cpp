#include "taskmanager/runner/SecretMasker.h"

#include "taskmanager/runner/ClientCommandEcho.h"
#include "taskmanager/taskfiles/uTaskFormat.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstring>

const char kSecretMask[] = "********";

// Lab secrets are often this short ("1", "abc", "test"), and so are the
// client's own words, numbers and bytes. Masked everywhere in a 2,500-line
// PEAP run, "a" changed 1,964 lines, "1" 1,053, "EAP" 728, "12" 131, "PEAP"
// 121, "test" 44. The usual longer lab secrets ("12345", "admin", "secret",
// "123456", "whatever", "testing123") changed none; what a longer text still
// matches is one of the client's own words ("state" 233, "EAPOL" 204,
// "radius" 15), and a secret equal to one is masked there too: a secret of
// five bytes or more is masked wherever it shows, even where the client
// prints it in a way not listed here.
const size_t kShortSecretBytes = 4;

namespace {

using Form = SecretMasker::Form;
using Forms = std::vector<Form>;

// The client's dump layout: four blanks, " xx" for each of up to 16 bytes,
// blanks to the text column, each byte as a character ('_' when not
// printable), blanks to the end.
const size_t kDumpWidth = 16;
const size_t kDumpHexColumn = 4;
const size_t kDumpTextColumn = kDumpHexColumn + 3 * kDumpWidth + 3;
const size_t kDumpLineLength = kDumpTextColumn + kDumpWidth;

// A RADIUS message's attribute, as the client prints it.
const char kEapMessageAttribute[] = "   Attribute 79 (EAP-Message) length=";
const char kAttributeValue[] = "      Value: ";
const char kUserNameAttribute[] = "   Attribute 1 (User-Name) length=";

// Where a short secret may be masked: ranges [first, second) of a text or of
// a dump's bytes.
using Windows = std::vector<std::pair<size_t, size_t>>;

bool IsHexDigit(char c) {
    return HexDigitValue(c) >= 0;
}

bool StartsWith(const std::string &text, const char *prefix) {
    return text.compare(0, std::strlen(prefix), prefix) == 0;
}

// " xx" (lower-case hex, as the client prints) at `at`.
bool ReadHexToken(const std::string &line, size_t at, char &byte) {
    if (at + 3 > line.size() || line[at] != ' ')
        return false;
    const char hi = line[at + 1], lo = line[at + 2];
    if (std::isupper(static_cast<unsigned char>(hi)) ||
        std::isupper(static_cast<unsigned char>(lo)) || !IsHexDigit(hi) || !IsHexDigit(lo))
        return false;
    byte = static_cast<char>(HexDigitValue(hi) * 16 + HexDigitValue(lo));
    return true;
}

// "<marker>N):" with `marker` ending in "len=": the position after the colon
// and N; npos when the line has no such text.
size_t FindLength(const std::string &line, const char *marker, size_t &length) {
    size_t at = line.find(marker);
    if (at == std::string::npos)
        return std::string::npos;
    at += std::strlen(marker);
    size_t digits = 0;
    length = 0;
    while (at < line.size() && std::isdigit(static_cast<unsigned char>(line[at])) && digits < 9) {
        length = length * 10 + static_cast<size_t>(line[at] - '0');
        ++at;
        ++digits;
    }
    if (digits == 0 || line.compare(at, 2, "):") != 0)
        return std::string::npos;
    return at + 2;
}

// The titles of the client's dumps of a secret value: the configuration's
// secret keys as it prints them and the passwords and responses of the inner
// and outer methods. (A whole dump of a secret is found by its bytes too, see
// SecretWindows, so that a broken-off one keeps its rule.)
bool IsSecretTitle(const std::string &title) {
    static const char *const titles[] = {"password",
                                         "machine_password",
                                         "private_key_passwd",
                                         "private_key2_passwd",
                                         "machine_private_key_passwd",
                                         "pin",
                                         "pin2",
                                         "machine_pin",
                                         "sae_password",
                                         "wep_key0",
                                         "wep_key1",
                                         "wep_key2",
                                         "wep_key3",
                                         "dpp_netaccesskey",
                                         "dpp_pp_key",
                                         "MKA-CAK",
                                         "PSK (ASCII passphrase)",
                                         "PSK",
                                         "MSCHAPV2: password",
                                         "EAP-GTC: Response",
                                         "EAP-OTP: Response",
                                         "EAP-TTLS: CHAP password",
                                         "EAP-TTLS: MSCHAP password"};
    for (const char *t : titles)
        if (title == t)
            return true;
    return false;
}

// A dump of an identity the user gave ("identity", "anonymous_identity",
// "Learned identity from EAP-Response-Identity"), the whole of which is a
// short secret only when the identity is.
bool IsIdentityTitle(std::string title) {
    for (char &c : title)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return title.find("identity") != std::string::npos;
}

// The title of "<title> - hexdump...".
std::string DumpTitle(const std::string &line) {
    return line.substr(0, line.find(" - hexdump"));
}

unsigned ByteAt(const std::string &bytes, size_t at) {
    return static_cast<unsigned char>(bytes[at]);
}

// True when `bytes` are exactly a short secret: the client dumps a password
// or response on its own, whatever the dump's title.
bool IsShortSecret(const std::string &bytes, const Forms &forms) {
    for (const Form &form : forms)
        if (form.isShort && !form.isHexText && form.bytes == bytes)
            return true;
    return false;
}

// The identity a user gave, printed as a whole value: when it is exactly a
// short secret it is that secret, else (say "test2" for "test") the client's
// to show.
void AddIdentity(const std::string &bytes, size_t from, size_t to, const Forms &forms,
                 Windows &windows) {
    if (from < to && IsShortSecret(bytes.substr(from, to - from), forms))
        windows.push_back({from, to});
}

// The secret an EAP packet at bytes [from, to) carries in clear: the type
// data of a response of the GTC or OTP method (code 2, type 6 or 5), up to the
// packet's length; or, when it is wholly the secret, the identity that an
// identity response (type 1) or an MS-CHAPv2 response (type 26, op code 2)
// names after its value.
void AddEapPassword(const std::string &bytes, size_t from, size_t to, const Forms &forms,
                    Windows &windows) {
    const size_t kTypeData = 5;
    const unsigned kIdentity = 1, kOtp = 5, kGtc = 6, kMschapv2 = 26, kResponse = 2;
    const size_t kMschapv2Value = kTypeData + 5;
    if (to - from < kTypeData || ByteAt(bytes, from) != 2)
        return;
    const size_t length = ByteAt(bytes, from + 2) * 256 + ByteAt(bytes, from + 3);
    const size_t end = from + std::max(kTypeData, std::min(length, to - from));
    const unsigned type = ByteAt(bytes, from + 4);
    if (type == kOtp || type == kGtc)
        windows.push_back({from + kTypeData, end});
    else if (type == kIdentity)
        AddIdentity(bytes, from + kTypeData, end, forms, windows);
    else if (type == kMschapv2 && from + kMschapv2Value <= end &&
             ByteAt(bytes, from + kTypeData) == kResponse)
        AddIdentity(bytes, from + kMschapv2Value + ByteAt(bytes, from + kMschapv2Value - 1), end,
                    forms, windows);
}

// The secrets in TTLS phase 2 data, a run of Diameter AVPs that fills
// `bytes`: the User-Password AVP's data, a User-Name AVP's that is wholly a
// secret, and the EAP response an EAP-Message AVP carries. Nothing when the
// bytes are not such a run.
void AddAvpPasswords(const std::string &bytes, const Forms &forms, Windows &windows) {
    const unsigned kUserName = 1, kUserPassword = 2, kEapMessage = 79, kVendorFlag = 0x80;
    Windows found;
    size_t at = 0;
    while (at + 8 <= bytes.size()) {
        const unsigned code = ByteAt(bytes, at) << 24 | ByteAt(bytes, at + 1) << 16 |
                              ByteAt(bytes, at + 2) << 8 | ByteAt(bytes, at + 3);
        const bool vendor = (ByteAt(bytes, at + 4) & kVendorFlag) != 0;
        const size_t length =
            ByteAt(bytes, at + 5) << 16 | ByteAt(bytes, at + 6) << 8 | ByteAt(bytes, at + 7);
        const size_t data = at + (vendor ? 12 : 8);
        if (length < data - at || at + length > bytes.size())
            return;
        if (!vendor && code == kUserPassword)
            found.push_back({data, at + length});
        else if (!vendor && code == kUserName)
            AddIdentity(bytes, data, at + length, forms, found);
        else if (!vendor && code == kEapMessage)
            AddEapPassword(bytes, data, at + length, forms, found);
        at += (length + 3) / 4 * 4;
    }
    if (at < bytes.size() || at > bytes.size() + 3)
        return;
    windows.insert(windows.end(), found.begin(), found.end());
}

// Where a dump with this title shows a short secret: all of it when it is of
// a secret value (by its title, or, for a method's dump, "<method>: <what>",
// or an identity's dump, as the whole of its bytes), else only where its
// bytes carry one: in an EAP response of the GTC or OTP method (as sent, or
// inside TTLS phase 2 data), a TTLS User-Password, or an identity (an EAP
// identity response or a TTLS User-Name) that is wholly the secret.
// Elsewhere (an identity that only holds it, an MS-CHAPv2 response, key
// material, a configuration value such as the SSID) the same bytes are the
// client's own.
Windows SecretWindows(const std::string &title, const std::string &bytes, const Forms &forms) {
    const bool methodDump = title.find(": ") != std::string::npos;
    if (IsSecretTitle(title) ||
        ((methodDump || IsIdentityTitle(title)) && IsShortSecret(bytes, forms)))
        return {{0, bytes.size()}};
    Windows windows;
    AddEapPassword(bytes, 0, bytes.size(), forms, windows);
    AddAvpPasswords(bytes, forms, windows);
    return windows;
}

bool InWindow(const Windows &windows, size_t from, size_t to) {
    for (const auto &w : windows)
        if (from >= w.first && to <= w.second)
            return true;
    return false;
}

// Marks each occurrence of a form in `bytes`: a short one only where it lies
// within one of `windows`. Hex-text forms are left to MarkText.
void MarkBytes(const std::string &bytes, const Forms &forms, const Windows &windows,
               std::vector<bool> &marks, size_t offset = 0, size_t step = 1) {
    for (const Form &form : forms) {
        if (form.isHexText)
            continue;
        for (size_t at = bytes.find(form.bytes); at != std::string::npos;
             at = bytes.find(form.bytes, at + 1)) {
            if (form.isShort && !InWindow(windows, at, at + form.bytes.size()))
                continue;
            for (size_t i = at; i < at + form.bytes.size(); ++i)
                for (size_t k = 0; k < step; ++k)
                    marks[offset + step * i + k] = true;
        }
    }
}

// Marks the secrets `text` shows: as they are, and in each run of hex digits
// read as bytes from the run's start (from its second digit too when the run
// is odd, as it then has no sure byte boundary). Short ones only within
// `windows`.
void MarkText(const std::string &text, const Forms &forms, const Windows &windows,
              std::vector<bool> &marks) {
    MarkBytes(text, forms, windows, marks);
    for (size_t run = 0; run < text.size();) {
        if (!IsHexDigit(text[run])) {
            ++run;
            continue;
        }
        size_t end = run;
        while (end < text.size() && IsHexDigit(text[end]))
            ++end;
        for (size_t start = run; start < end && start <= run + (end - run) % 2; ++start) {
            std::string bytes;
            for (size_t at = start; at + 2 <= end; at += 2)
                bytes +=
                    static_cast<char>(HexDigitValue(text[at]) * 16 + HexDigitValue(text[at + 1]));
            // The windows in the run's bytes: those wholly inside them.
            Windows inRun;
            for (const auto &w : windows)
                if (w.second > start && w.first < end)
                    inRun.push_back({(std::max(w.first, start) - start + 1) / 2,
                                     (std::min(w.second, end) - start) / 2});
            MarkBytes(bytes, forms, inRun, marks, start, 2);
        }
        run = end;
    }
}

// Marks, when `atStart`, the bytes at the start of `bytes` that end one of
// `forms` (the rest of a secret that began before them) and, when `atEnd`,
// the bytes at its end that begin one (a secret that may go on after them).
void MarkPartialForms(const std::string &bytes, const Forms &forms, bool withShort, bool atStart,
                      bool atEnd, std::vector<bool> &marks) {
    for (const Form &f : forms) {
        if (f.isShort && !withShort)
            continue;
        const std::string &form = f.bytes;
        for (size_t n = std::min(form.size() - 1, bytes.size()); n > 0; --n) {
            if (atStart && bytes.compare(0, n, form, form.size() - n, n) == 0)
                std::fill(marks.begin(), marks.begin() + static_cast<std::ptrdiff_t>(n), true);
            if (atEnd && bytes.compare(bytes.size() - n, n, form, 0, n) == 0)
                std::fill(marks.end() - static_cast<std::ptrdiff_t>(n), marks.end(), true);
        }
    }
}

// Every run of marked text becomes one kSecretMask.
std::string Masked(const std::string &text, const std::vector<bool> &marks) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        if (!marks[i]) {
            out += text[i++];
            continue;
        }
        out += kSecretMask;
        while (i < text.size() && marks[i])
            ++i;
    }
    return out;
}

// A line of the client's configuration messages ("Line 6: failed to parse
// password '...'."), which quote a value as the file has it: the quoted part,
// or false.
bool QuotedConfValue(const std::string &line, size_t &from, size_t &to) {
    size_t at = 5;
    if (!StartsWith(line, "Line ") || line.size() <= at ||
        !std::isdigit(static_cast<unsigned char>(line[at])))
        return false;
    while (at < line.size() && std::isdigit(static_cast<unsigned char>(line[at])))
        ++at;
    from = line.find('\'', at);
    to = line.rfind('\'');
    if (line.compare(at, 2, ": ") != 0 || from == std::string::npos || to == from)
        return false;
    ++from;
    return true;
}

// A text attribute's "Value: '...'" line: the quoted part, or false.
bool QuotedAttributeValue(const std::string &line, size_t &from, size_t &to) {
    from = std::strlen(kAttributeValue) + 1;
    to = line.size() - 1;
    return StartsWith(line, kAttributeValue) && line.size() > from && line[from - 1] == '\'' &&
           line[to] == '\'';
}

// "<title> - hexdump(len=N): xx xx ...": the title as text, the bytes by
// value, short secrets where SecretWindows finds one. False for any other
// line, including "[REMOVED]" and "[NULL]" dumps.
bool MaskOneLineDump(const std::string &line, const Forms &forms, std::string &masked) {
    size_t length = 0;
    const size_t start = FindLength(line, " - hexdump(len=", length);
    if (start == std::string::npos || line.size() != start + 3 * length)
        return false;
    std::string bytes;
    char byte;
    for (size_t i = 0; i < length; ++i) {
        if (!ReadHexToken(line, start + 3 * i, byte))
            return false;
        bytes += byte;
    }
    std::vector<bool> marks(bytes.size());
    MarkText(bytes, forms, SecretWindows(DumpTitle(line), bytes, forms), marks);
    const std::string head = line.substr(0, start);
    std::vector<bool> headMarks(head.size());
    MarkText(head, forms, {}, headMarks);
    masked = Masked(head, headMarks) + line.substr(start);
    for (size_t i = 0; i < length; ++i)
        if (marks[i])
            masked.replace(masked.size() - 3 * (length - i) + 1, 2, "**");
    return true;
}

// One line of a dump: appends its bytes and gives their count, 0 when the
// line is not a dump line.
size_t ReadDumpLine(const std::string &line, std::string &bytes) {
    if (line.size() != kDumpLineLength || line.compare(0, kDumpHexColumn, "    ") != 0)
        return 0;
    std::string read;
    char byte;
    while (read.size() < kDumpWidth && ReadHexToken(line, kDumpHexColumn + 3 * read.size(), byte))
        read += byte;
    const size_t count = read.size();
    for (size_t i = kDumpHexColumn + 3 * count; i < kDumpTextColumn; ++i)
        if (line[i] != ' ')
            return 0;
    for (size_t i = kDumpTextColumn + count; i < kDumpLineLength; ++i)
        if (line[i] != ' ')
            return 0;
    bytes += read;
    return count;
}

// The bytes of an attribute's "Value:" line in unspaced hex; false for a
// value shown otherwise (quoted text, a number, an address).
bool ReadAttributeValue(const std::string &line, std::string &bytes) {
    if (!StartsWith(line, kAttributeValue))
        return false;
    const size_t start = std::strlen(kAttributeValue);
    if ((line.size() - start) % 2 != 0 || line.size() == start)
        return false;
    for (size_t at = start; at < line.size(); at += 2) {
        if (!IsHexDigit(line[at]) || !IsHexDigit(line[at + 1]))
            return false;
        bytes += static_cast<char>(HexDigitValue(line[at]) * 16 + HexDigitValue(line[at + 1]));
    }
    return true;
}

// A text as the client prints a RADIUS text attribute: printable ASCII as it
// is, a quotation mark and a backslash escaped, other bytes as "\xNN" or their
// C escape.
std::string EscapedText(const std::string &text) {
    std::string out;
    for (char c : text) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\')
            out += std::string("\\") + c;
        else if (c == '\033')
            out += "\\e";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\t')
            out += "\\t";
        else if (u >= 32 && u <= 126)
            out += c;
        else
            out += "\\x" + HexText(std::string(1, c), false);
    }
    return out;
}

// Each secret as its bytes, as hex text in either case and escaped as a
// RADIUS text attribute shows it.
Forms SecretForms(const std::vector<std::string> &secrets) {
    Forms forms;
    auto add = [&forms](const std::string &bytes, bool isShort, bool isHexText) {
        for (const Form &f : forms)
            if (f.bytes == bytes && f.isHexText == isHexText)
                return;
        forms.push_back({bytes, isShort, isHexText});
    };
    for (const std::string &secret : secrets) {
        if (secret.empty())
            continue;
        const bool isShort = secret.size() <= kShortSecretBytes;
        add(secret, isShort, false);
        add(HexText(secret, false), isShort, true);
        add(HexText(secret, true), isShort, true);
        const std::string escaped = EscapedText(secret);
        if (escaped != secret)
            add(escaped, isShort, false);
    }
    return forms;
}

} // namespace

SecretMasker::SecretMasker(const std::vector<std::string> &secrets) : forms_(SecretForms(secrets)) {
    for (const Form &form : forms_)
        longestForm_ = std::max(longestForm_, form.bytes.size());
}

std::vector<std::string> SecretMasker::Feed(const std::string &line) {
    if (forms_.empty())
        return {line};
    std::vector<std::string> out;
    std::string bytes;
    const bool userNameValue = afterUserName_;
    afterUserName_ = StartsWith(line, kUserNameAttribute);
    // The EAP-Message attributes of one RADIUS message carry one EAP packet.
    if (StartsWith(line, kEapMessageAttribute)) {
        if (!holdingAttributes_)
            Release(out, true);
        holdingAttributes_ = true;
        Hold({line, {}, std::string::npos}, "");
        return out;
    }
    if (holdingAttributes_ && ReadAttributeValue(line, bytes)) {
        HeldLine value{line, {}, std::string::npos};
        for (size_t n = 0; n < bytes.size(); ++n)
            value.hexAt.push_back(std::strlen(kAttributeValue) + 2 * n);
        Hold(value, bytes);
        return out;
    }
    if (holdingAttributes_)
        Release(out, false);
    if (ReadDumpLine(line, bytes) > 0) {
        FeedDumpLine(line, bytes, out);
        return out;
    }
    // A foreign line: what the dump has shown so far goes out first. An
    // announced dump stays open, as its next lines may still come.
    Release(out, true);
    size_t length = 0;
    std::string masked;
    if (FindLength(line, " - hexdump_ascii(len=", length) == line.size()) {
        out.push_back(MaskLine(line));
        dumpLeft_ = length;
        dumpTitle_ = DumpTitle(line);
        dumpShowsSecret_ = IsSecretTitle(dumpTitle_);
        shownBefore_.clear();
    } else if (MaskOneLineDump(line, forms_, masked)) {
        out.push_back(masked);
    } else {
        out.push_back(MaskLine(line, userNameValue));
    }
    return out;
}

void SecretMasker::FeedDumpLine(const std::string &line, const std::string &bytes,
                                std::vector<std::string> &out) {
    HeldLine held{line, {}, kDumpTextColumn};
    for (size_t n = 0; n < bytes.size(); ++n)
        held.hexAt.push_back(kDumpHexColumn + 3 * n + 1);
    if (dumpLeft_ > 0 && bytes.size() == std::min(dumpLeft_, kDumpWidth)) {
        Hold(held, bytes);
        if (dumpLeft_ == 0)
            Release(out, false);
        return;
    }
    if (dumpLeft_ > 0) {
        // Not the announced dump's next line: that dump broke off.
        Release(out, true);
        dumpLeft_ = 0;
        shownBefore_.clear();
    }
    // A dump line without its header: held with the lines that follow it, up
    // to a dump's last (shorter) line. Its title unknown, it is not taken for
    // a secret value.
    headerless_ = true;
    dumpShowsSecret_ = false;
    Hold(held, bytes);
    if (bytes.size() < kDumpWidth)
        Release(out, false);
}

std::vector<std::string> SecretMasker::Finish() {
    std::vector<std::string> out;
    Release(out, true);
    dumpLeft_ = 0;
    shownBefore_.clear();
    return out;
}

void SecretMasker::Hold(HeldLine line, const std::string &bytes) {
    held_.push_back(std::move(line));
    heldBytes_ += bytes;
    if (!holdingAttributes_)
        dumpLeft_ -= std::min(dumpLeft_, bytes.size());
}

// Masks the held lines by their bytes, read across line ends, in hex and in
// the text column, and sends them out. In a dump, a secret is found also
// where it began in the bytes the same dump showed before a foreign line; the
// rest of a secret begun before header-less lines, and the beginning of one
// at the end of lines after which the dump may go on, are masked too, as the
// bytes around them are not known.
void SecretMasker::Release(std::vector<std::string> &out, bool mayGoOn) {
    if (held_.empty())
        return;
    // Attributes carry a whole packet; a dump may go on from what it showed.
    const std::string before = holdingAttributes_ ? std::string() : shownBefore_;
    const std::string seen = before + heldBytes_;
    // A whole announced dump is judged by its title and bytes; one broken off
    // or without its header by its title alone.
    const bool wholeDump = !headerless_ && before.empty() && dumpLeft_ == 0;
    Windows windows;
    if (holdingAttributes_)
        AddEapPassword(seen, 0, seen.size(), forms_, windows);
    else if (wholeDump)
        windows = SecretWindows(dumpTitle_, seen, forms_);
    else if (dumpShowsSecret_)
        windows = {{0, seen.size()}};
    std::vector<bool> seenMarks(seen.size());
    MarkText(seen, forms_, windows, seenMarks);
    std::vector<bool> marks(seenMarks.begin() + static_cast<std::ptrdiff_t>(before.size()),
                            seenMarks.end());
    if (!holdingAttributes_)
        MarkPartialForms(heldBytes_, forms_, dumpShowsSecret_, headerless_, mayGoOn, marks);
    size_t index = 0;
    for (HeldLine &line : held_) {
        if (line.hexAt.empty()) {
            out.push_back(MaskLine(line.text));
            continue;
        }
        for (size_t n = 0; n < line.hexAt.size(); ++n, ++index)
            if (marks[index]) {
                line.text.replace(line.hexAt[n], 2, "**");
                if (line.textAt != std::string::npos)
                    line.text[line.textAt + n] = '*';
            }
        out.push_back(std::move(line.text));
    }
    // An announced dump that goes on later may finish a secret begun here.
    if (!holdingAttributes_)
        shownBefore_ = dumpLeft_ > 0
                           ? seen.substr(seen.size() - std::min(seen.size(), longestForm_))
                           : std::string();
    held_.clear();
    heldBytes_.clear();
    headerless_ = false;
    holdingAttributes_ = false;
}

// A line of text: long secrets wherever they show, short ones only in the
// value a configuration message quotes, in the command interpreter's echo
// (of the client's command line or of a set command that holds a secret) and
// in a User-Name attribute's value that is wholly the secret (clear or
// escaped). The client's verdict is left as it is.
std::string SecretMasker::MaskLine(const std::string &line, bool userNameValue) const {
    if (line == "SUCCESS" || line == "FAILURE")
        return line;
    Windows windows;
    size_t from = 0, to = 0;
    if (IsClientCommandEcho(line) || IsInterpreterEcho(line))
        windows.push_back({0, line.size()});
    else if (QuotedConfValue(line, from, to))
        windows.push_back({from, to});
    else if (userNameValue && QuotedAttributeValue(line, from, to))
        AddIdentity(line, from, to, forms_, windows);
    std::vector<bool> marks(line.size());
    MarkText(line, forms_, windows, marks);
    return Masked(line, marks);
}
