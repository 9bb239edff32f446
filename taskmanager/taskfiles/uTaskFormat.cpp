/*
 * Converts text values for task files. Comments containing CR or LF, or already starting with
 * CommentMark, are stored as CommentMark followed by backslash escapes so they fit on one line,
 * and DecodeComment reverses this. IsProtectedText only checks for SecretMark. Hex and Base64
 * helpers convert raw bytes to and from printable text. StrToInt turns a parse failure into a
 * TaskValueError.
 */
#include "taskmanager/taskfiles/uTaskFormat.h"

#include "taskmanager/taskfiles/uTaskErrors.h"
#include "winui/decimal.h"

// DecodeComment strips this prefix before unescaping; stored text without it is returned
// unchanged.
const char CommentMark[] = "\\lines:";
const char SecretMark[] = "dpapi:";

static bool StartsWith(const std::string &s, const char *prefix) {
    return s.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

static const char HexDigits[] = "0123456789ABCDEF";

std::string EncodeComment(const std::string &comment) {
    // A plain comment is stored as is, but one that already begins with the marker is escaped too,
    // so decoding gives back the marker literally instead of stripping it.
    bool breaks = comment.find_first_of("\r\n") != std::string::npos;
    if (!breaks && !StartsWith(comment, CommentMark))
        return comment;
    std::string out = CommentMark;
    for (size_t i = 0; i < comment.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(comment[i]);
        bool last = i + 1 == comment.size();
        if (c == '\\')
            out += "\\\\";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\n')
            out += "\\n";
        else if (c < ' ' || (c == ' ' && last)) {
            // Control characters, and a final blank the ini reader would drop.
            out += "\\x";
            // Two uppercase hex digits follow, so a tab (9) becomes \x09 and a final blank becomes
            // \x20.
            out += HexDigits[c >> 4];
            out += HexDigits[c & 15];
        } else
            out += static_cast<char>(c);
    }
    return out;
}

// Either case is accepted, and -1 lets callers reject a character that is not a hex digit.
int HexDigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Writes two digits per byte, high nibble first, so byte 0x1F gives "1F", or "1f" when upperCase
// is false.
std::string HexText(const std::string &bytes, bool upperCase) {
    const char *digits = upperCase ? HexDigits : "0123456789abcdef";
    std::string hex;
    for (char c : bytes) {
        const unsigned char u = static_cast<unsigned char>(c);
        hex += digits[u >> 4];
        hex += digits[u & 15];
    }
    return hex;
}

std::string DecodeComment(const std::string &stored) {
    if (!StartsWith(stored, CommentMark))
        return stored;
    std::string out;
    const size_t start = std::char_traits<char>::length(CommentMark);
    for (size_t i = start; i < stored.size(); ++i) {
        char c = stored[i];
        // A backslash that is the last character has nothing to escape and is kept literally.
        if (c != '\\' || i + 1 == stored.size()) {
            out += c;
            continue;
        }
        char e = stored[++i];
        if (e == 'r')
            out += '\r';
        else if (e == 'n')
            out += '\n';
        else if (e == 'x' && i + 2 < stored.size() && HexDigitValue(stored[i + 1]) >= 0 &&
                 HexDigitValue(stored[i + 2]) >= 0) {
            // If \x lacks two valid hex digits, the else branch below keeps 'x', and the digits
            // after it are then read as plain text.
            out +=
                static_cast<char>(HexDigitValue(stored[i + 1]) * 16 + HexDigitValue(stored[i + 2]));
            i += 2;
        } else
            out += e; // "\\" and anything unknown: the character itself
    }
    return out;
}

bool IsProtectedText(const std::string &stored) {
    return StartsWith(stored, SecretMark);
}

static const char Base64Digits[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string Base64Encode(const std::string &bytes) {
    std::string out;
    size_t i = 0;
    // Each full group of three bytes becomes four digits. A single byte 'A' (0x41) skips this
    // loop, and the tail code gives "QQ==".
    for (; i + 2 < bytes.size(); i += 3) {
        unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) |
                     (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                     static_cast<unsigned char>(bytes[i + 2]);
        out += Base64Digits[(v >> 18) & 63];
        out += Base64Digits[(v >> 12) & 63];
        out += Base64Digits[(v >> 6) & 63];
        out += Base64Digits[v & 63];
    }
    size_t rest = bytes.size() - i;
    if (rest > 0) {
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (rest == 2)
            v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += Base64Digits[(v >> 18) & 63];
        out += Base64Digits[(v >> 12) & 63];
        out += rest == 2 ? Base64Digits[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

static int Base64Value(char c) {
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

bool Base64Decode(const std::string &text, std::string &bytes) {
    bytes.clear();
    // Empty text passes this check and decodes to no bytes.
    if (text.size() % 4 != 0)
        return false;
    for (size_t i = 0; i < text.size(); i += 4) {
        bool lastGroup = i + 4 == text.size();
        int pad = 0;
        unsigned v = 0;
        for (size_t k = 0; k < 4; ++k) {
            char c = text[i + k];
            int d = Base64Value(c);
            // '=' is allowed only in the last group, at position 3, or at position 2 when position
            // 3 is also '='. Any other character after a pad fails.
            if (c == '=' && lastGroup && k >= 2 && (k == 3 || text[i + 3] == '=')) {
                ++pad;
                d = 0;
            } else if (d < 0 || pad > 0)
                return false;
            v = (v << 6) | static_cast<unsigned>(d);
        }
        // Each pad drops one trailing byte. "QQ==" builds v = 0x410000 and so yields only the byte
        // 0x41.
        bytes += static_cast<char>((v >> 16) & 255);
        if (pad < 2)
            bytes += static_cast<char>((v >> 8) & 255);
        if (pad < 1)
            bytes += static_cast<char>(v & 255);
    }
    return true;
}

int StrToInt(const std::string &text) {
    // Any text the parser rejects, with DecimalBlanks::Refused passed, raises TaskValueError
    // quoting the text.
    const std::optional<int> value = winui::ParseDecimalInt(text, winui::DecimalBlanks::Refused);
    if (!value)
        throw TaskValueError("'" + text + "' is not a valid integer value");
    return *value;
}
