/*
 * Turns raw text into rows and back, and evens out line breaks. SplitRows and AdjustLineBreaks
 * first cut the text at its first NUL through CutAtNul. Both treat CR LF as one break and a lone
 * CR or lone LF as one break each.
 */
#include "winui/textfile.h"

namespace winui {

// When there is no NUL, find gives npos and substr keeps the whole string.
static std::string CutAtNul(const std::string &text) {
    return text.substr(0, text.find('\0'));
}

std::vector<std::string> SplitRows(const std::string &text) {
    std::string t = CutAtNul(text);
    std::vector<std::string> rows;
    size_t start = 0;
    size_t i = 0;
    while (i < t.size()) {
        if (t[i] == '\r' || t[i] == '\n') {
            rows.push_back(t.substr(start, i - start));
            // CR LF counts as one break, but LF CR counts as two, so "a\n\rb" gives "a", "", "b".
            if (t[i] == '\r' && i + 1 < t.size() && t[i + 1] == '\n')
                ++i;
            start = ++i;
        } else {
            ++i;
        }
    }
    // A break at the very end adds no empty row: "a\r\n" gives only "a".
    if (start < t.size())
        rows.push_back(t.substr(start));
    return rows;
}

// SplitRows(JoinRows(r)) gives r back whenever no row holds a CR, LF or NUL. For example, {"a",
// ""} becomes "a\r\n\r\n", which splits back into "a" and "".
std::string JoinRows(const std::vector<std::string> &rows) {
    std::string text;
    for (const std::string &row : rows) {
        text += row;
        text += "\r\n";
    }
    return text;
}

std::string AdjustLineBreaks(const std::string &text) {
    std::string t = CutAtNul(text);
    std::string out;
    // The extra sixteenth leaves room for lone breaks growing by one byte each: a 160-byte text
    // reserves 170.
    out.reserve(t.size() + t.size() / 16);
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i] == '\r') {
            if (i + 1 < t.size() && t[i + 1] == '\n')
                ++i;
            out += "\r\n";
        } else if (t[i] == '\n') {
            out += "\r\n";
        } else {
            out += t[i];
        }
    }
    return out;
}

} // namespace winui
