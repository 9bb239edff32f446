#include "taskmanager/runner/SecretMasker.h"

#include "taskmanager/taskfiles/uEapolSecrets.h"
#include "taskmanager/taskfiles/uTaskFormat.h"

#include <algorithm>
#include <cctype>

const char kSecretMask[] = "********";

namespace {

// The client's dump layout: four blanks, " xx" for each of up to 16 bytes,
// blanks to the text column, each byte as a character ('_' when not
// printable), blanks to the end.
const size_t kDumpWidth = 16;
const size_t kDumpHexColumn = 4;
const size_t kDumpTextColumn = kDumpHexColumn + 3 * kDumpWidth + 3;
const size_t kDumpLineLength = kDumpTextColumn + kDumpWidth;

// " xx" (lower-case hex, as the client prints) at `at`.
bool ReadHexToken(const std::string &line, size_t at, char &byte) {
    if (at + 3 > line.size() || line[at] != ' ')
        return false;
    const char hi = line[at + 1], lo = line[at + 2];
    if (std::isupper(static_cast<unsigned char>(hi)) ||
        std::isupper(static_cast<unsigned char>(lo)) || HexDigitValue(hi) < 0 ||
        HexDigitValue(lo) < 0)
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

// Marks, when `atStart`, the bytes at the start of `bytes` that end one of
// `forms` (the rest of a secret that began before them) and, when `atEnd`,
// the bytes at its end that begin one (a secret that may go on after them).
void MarkPartialForms(const std::string &bytes, const std::vector<std::string> &forms, bool atStart,
                      bool atEnd, std::vector<bool> &marks) {
    for (const std::string &form : forms)
        for (size_t n = std::min(form.size() - 1, bytes.size()); n > 0; --n) {
            if (atStart && bytes.compare(0, n, form, form.size() - n, n) == 0)
                std::fill(marks.begin(), marks.begin() + n, true);
            if (atEnd && bytes.compare(bytes.size() - n, n, form, 0, n) == 0)
                std::fill(marks.end() - n, marks.end(), true);
        }
}

// Each secret, and its unspaced hex form in either case: the client quotes a
// value it cannot parse as it stands in the configuration file, where
// non-ASCII values are written in hex.
std::vector<std::string> SecretForms(const std::vector<std::string> &secrets) {
    std::vector<std::string> forms;
    for (const std::string &secret : secrets) {
        AddSecretForm(forms, secret);
        AddSecretForm(forms, HexText(secret, false));
        AddSecretForm(forms, HexText(secret, true));
    }
    return forms;
}

} // namespace

SecretMasker::SecretMasker(const std::vector<std::string> &secrets) : forms_(SecretForms(secrets)) {
    for (const std::string &form : forms_)
        longestForm_ = std::max(longestForm_, form.size());
}

std::vector<std::string> SecretMasker::Feed(const std::string &line) {
    if (forms_.empty())
        return {line};
    std::vector<std::string> out;
    std::string bytes;
    const size_t count = ReadDumpLine(line, bytes);
    if (count > 0) {
        if (dumpLeft_ > 0 && count == std::min(dumpLeft_, kDumpWidth)) {
            Hold(line, count, bytes);
            if (dumpLeft_ == 0)
                Release(out, false);
            return out;
        }
        if (dumpLeft_ > 0) {
            // Not the announced dump's next line: that dump broke off.
            Release(out, true);
            dumpLeft_ = 0;
            shownBefore_.clear();
        }
        // A dump line without its header: held with the lines that follow
        // it, up to a dump's last (shorter) line.
        headerless_ = true;
        Hold(line, count, bytes);
        if (count < kDumpWidth)
            Release(out, false);
        return out;
    }
    // A foreign line: what the dump has shown so far goes out first. An
    // announced dump stays open, as its next lines may still come.
    Release(out, true);
    size_t length = 0;
    std::string masked;
    if (IsDumpHeader(line, length)) {
        out.push_back(MaskText(line, forms_));
        dumpLeft_ = length;
        shownBefore_.clear();
    } else if (MaskOneLineDump(line, forms_, masked)) {
        out.push_back(masked);
    } else {
        out.push_back(MaskText(line, forms_));
    }
    return out;
}

std::vector<std::string> SecretMasker::Finish() {
    std::vector<std::string> out;
    Release(out, true);
    dumpLeft_ = 0;
    shownBefore_.clear();
    return out;
}

void SecretMasker::Hold(const std::string &line, size_t count, const std::string &bytes) {
    held_.push_back(line);
    heldCounts_.push_back(count);
    heldBytes_ += bytes;
    dumpLeft_ -= std::min(dumpLeft_, count);
}

// Masks the held dump lines by their bytes, read across line ends, in hex
// and in the text column, and sends them out. A secret is found also where
// it began in the bytes the same dump showed before a foreign line; the rest
// of a secret begun before header-less lines, and the beginning of one at
// the end of lines after which the dump may go on, are masked too, as the
// bytes around them are not known.
void SecretMasker::Release(std::vector<std::string> &out, bool mayGoOn) {
    if (held_.empty())
        return;
    const std::string seen = shownBefore_ + heldBytes_;
    std::vector<bool> seenMarks(seen.size());
    MarkForms(seen, forms_, seenMarks);
    std::vector<bool> marks(seenMarks.begin() + shownBefore_.size(), seenMarks.end());
    MarkPartialForms(heldBytes_, forms_, headerless_, mayGoOn, marks);
    size_t index = 0;
    for (size_t i = 0; i < held_.size(); ++i) {
        std::string &line = held_[i];
        for (size_t n = 0; n < heldCounts_[i]; ++n, ++index)
            if (marks[index]) {
                line.replace(kDumpHexColumn + 3 * n + 1, 2, "**");
                line[kDumpTextColumn + n] = '*';
            }
        out.push_back(line);
    }
    // An announced dump that goes on later may finish a secret begun here.
    shownBefore_ = dumpLeft_ > 0 ? seen.substr(seen.size() - std::min(seen.size(), longestForm_))
                                 : std::string();
    held_.clear();
    heldCounts_.clear();
    heldBytes_.clear();
    headerless_ = false;
}
