#include "SecretMasker.h"

#include "trim.h"

#include <algorithm>
#include <cctype>

const char kSecretMask[] = "********";

RunSecrets SecretsOf(const TaskRecord &r) {
    return RunSecrets{r.edtPassword, r.edtSecret, r.edtprivate_key_passwd,
                      r.edtprivate_key2_passwd};
}

namespace {

// The client's dump layout: four blanks, " xx" for each of up to 16 bytes,
// blanks to the text column, each byte as a character ('_' when not
// printable), blanks to the end.
const size_t kDumpWidth = 16;
const size_t kDumpHexColumn = 4;
const size_t kDumpTextColumn = kDumpHexColumn + 3 * kDumpWidth + 3;
const size_t kDumpLineLength = kDumpTextColumn + kDumpWidth;

int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// " xx" (lower-case hex, as the client prints) at `at`.
bool ReadHexToken(const std::string &line, size_t at, char &byte) {
    if (at + 3 > line.size() || line[at] != ' ')
        return false;
    const char hi = line[at + 1], lo = line[at + 2];
    if (std::isupper(static_cast<unsigned char>(hi)) ||
        std::isupper(static_cast<unsigned char>(lo)) || HexValue(hi) < 0 || HexValue(lo) < 0)
        return false;
    byte = static_cast<char>(HexValue(hi) * 16 + HexValue(lo));
    return true;
}

// "<marker>N):" with `marker` ending in "len=": the position after the colon
// and N; npos when the line has no such text.
size_t FindLength(const std::string &line, const char *marker, size_t &length) {
    size_t at = line.find(marker);
    if (at == std::string::npos)
        return std::string::npos;
    at += std::char_traits<char>::length(marker);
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

// "<title> - hexdump_ascii(len=N):", the line before a dump's lines.
bool IsDumpHeader(const std::string &line, size_t &length) {
    return FindLength(line, " - hexdump_ascii(len=", length) == line.size();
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

// Marks each position of `text` inside an occurrence of one of `forms`.
void MarkForms(const std::string &text, const std::vector<std::string> &forms,
               std::vector<bool> &marks) {
    for (const std::string &form : forms)
        for (size_t at = text.find(form); at != std::string::npos; at = text.find(form, at + 1))
            std::fill(marks.begin() + at, marks.begin() + at + form.size(), true);
}

// Every run of secret text becomes one kSecretMask.
std::string MaskText(const std::string &text, const std::vector<std::string> &forms) {
    std::vector<bool> marks(text.size());
    MarkForms(text, forms, marks);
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

// "<title> - hexdump(len=N): xx xx ...": the title as text, the bytes by
// value. False for any other line, including "[REMOVED]" and "[NULL]" dumps.
bool MaskOneLineDump(const std::string &line, const std::vector<std::string> &forms,
                     std::string &masked) {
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
    MarkForms(bytes, forms, marks);
    masked = MaskText(line.substr(0, start), forms) + line.substr(start);
    for (size_t i = 0; i < length; ++i)
        if (marks[i])
            masked.replace(masked.size() - 3 * (length - i) + 1, 2, "**");
    return true;
}

void AddForm(std::vector<std::string> &forms, const std::string &form) {
    if (!form.empty() && std::find(forms.begin(), forms.end(), form) == forms.end())
        forms.push_back(form);
}

// Each secret as the task holds it and as the client gets it: the password
// also as UTF-8, or for the "hash:" form also the hash's digits and its 16
// bytes; the first private key password trimmed, as the configuration file
// has it (one of blanks only is not written there at all); both key
// passwords also as UTF-8.
std::vector<std::string> SecretForms(const RunSecrets &s, const AnsiToUtf8 &toUtf8) {
    std::vector<std::string> forms;
    AddForm(forms, s.Password);
    if (IsPasswordHash(s.Password)) {
        std::string digits = s.Password.substr(5), lower = digits, bytes;
        for (char &c : lower)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        for (size_t i = 0; i < digits.size(); i += 2)
            bytes += static_cast<char>(HexValue(digits[i]) * 16 + HexValue(digits[i + 1]));
        AddForm(forms, digits);
        AddForm(forms, lower);
        AddForm(forms, bytes);
    } else if (!s.Password.empty()) {
        AddForm(forms, toUtf8(s.Password));
    }
    AddForm(forms, s.SharedSecret);
    // The key passwords go to the client as UTF-8 too.
    std::string keyPassword = winui::Trim(s.PrivateKeyPasswd);
    AddForm(forms, keyPassword);
    AddForm(forms, s.PrivateKey2Passwd);
    if (!keyPassword.empty())
        AddForm(forms, toUtf8(keyPassword));
    if (!s.PrivateKey2Passwd.empty())
        AddForm(forms, toUtf8(s.PrivateKey2Passwd));
    return forms;
}

} // namespace

SecretMasker::SecretMasker(const RunSecrets &secrets, const AnsiToUtf8 &toUtf8)
    : forms_(SecretForms(secrets, toUtf8)) {}

std::vector<std::string> SecretMasker::Feed(const std::string &line) {
    if (forms_.empty())
        return {line};
    std::vector<std::string> out;
    std::string bytes;
    const size_t count = ReadDumpLine(line, bytes);
    if (dumpLeft_ > 0) {
        if (count > 0 && count == std::min(dumpLeft_, kDumpWidth)) {
            HoldDumpLine(line, count, bytes);
            if (dumpLeft_ == 0)
                ReleaseDump(out);
            return out;
        }
        // The dump broke off: what it has shown so far goes out first.
        ReleaseDump(out);
    }
    size_t length = 0;
    std::string masked;
    if (count > 0) {
        // A dump line with no header before it stands alone.
        HoldDumpLine(line, count, bytes);
        ReleaseDump(out);
    } else if (IsDumpHeader(line, length)) {
        out.push_back(MaskText(line, forms_));
        dumpLeft_ = length;
    } else if (MaskOneLineDump(line, forms_, masked)) {
        out.push_back(masked);
    } else {
        out.push_back(MaskText(line, forms_));
    }
    return out;
}

std::vector<std::string> SecretMasker::Finish() {
    std::vector<std::string> out;
    ReleaseDump(out);
    return out;
}

void SecretMasker::HoldDumpLine(const std::string &line, size_t count, const std::string &bytes) {
    dumpLines_.push_back(line);
    dumpCounts_.push_back(count);
    dumpBytes_ += bytes;
    dumpLeft_ -= std::min(dumpLeft_, count);
}

// Masks the held dump lines by their bytes, read across line ends, in hex
// and in the text column, and sends them out.
void SecretMasker::ReleaseDump(std::vector<std::string> &out) {
    std::vector<bool> marks(dumpBytes_.size());
    MarkForms(dumpBytes_, forms_, marks);
    size_t index = 0;
    for (size_t i = 0; i < dumpLines_.size(); ++i) {
        std::string &line = dumpLines_[i];
        for (size_t n = 0; n < dumpCounts_[i]; ++n, ++index)
            if (marks[index]) {
                line.replace(kDumpHexColumn + 3 * n + 1, 2, "**");
                line[kDumpTextColumn + n] = '*';
            }
        out.push_back(line);
    }
    dumpLines_.clear();
    dumpCounts_.clear();
    dumpBytes_.clear();
    dumpLeft_ = 0;
}
