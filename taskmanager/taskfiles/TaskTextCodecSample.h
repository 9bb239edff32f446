// Code pages of the command and configuration files for the portable tests,
// which run where Windows' conversions are not: a Western machine's and a
// Japanese one's.
#ifndef TASKMANAGER_TASKFILES_TASKTEXTCODECSAMPLE_H
#define TASKMANAGER_TASKFILES_TASKTEXTCODECSAMPLE_H

#include "taskmanager/taskfiles/uEapolFiles.h"

#include <string>

// Windows-1252 to UTF-8, as the Windows side converts the ANSI code page.
inline std::string Latin1ToUtf8(const std::string &s) {
    std::string out;
    for (char c : s) {
        unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x80) {
            out += c;
        } else {
            out += static_cast<char>(0xC0 | (u >> 6));
            out += static_cast<char>(0x80 | (u & 0x3F));
        }
    }
    return out;
}

// The code pages of a Western machine: Windows-1252 text, a command code page
// that carries it unchanged.
inline TaskTextCodec Latin1Codec() {
    TaskTextCodec c;
    c.IsLeadByte = [](unsigned char) { return false; };
    c.Length = [](const std::string &s) { return s.size(); };
    c.ToCommand = [](const std::string &s, const char *) { return s; };
    c.ToUtf8 = [](const std::string &s, const char *) { return Latin1ToUtf8(s); };
    return c;
}

// Shift-JIS (code page 932): the lead bytes of its two-byte characters.
inline TaskTextCodec ShiftJisCodec() {
    TaskTextCodec c = Latin1Codec();
    c.IsLeadByte = [](unsigned char b) { return (b >= 0x81 && b <= 0x9f) || b >= 0xe0; };
    c.Length = [lead = c.IsLeadByte](const std::string &s) {
        size_t n = 0;
        for (size_t i = 0; i < s.size(); i += lead(s[i]) && i + 1 < s.size() ? 2 : 1)
            ++n;
        return n;
    };
    return c;
}

#endif
