// Conversions between the ANSI code page, UTF-16 and other code pages.
#ifndef WINUI_TEXTCONV_H
#define WINUI_TEXTCONV_H

#include <windows.h>

#include <string>

namespace winui {

// Text in code page `codePage` as UTF-16 (MultiByteToWideChar's flags).
// False when the system cannot convert it (GetLastError tells why); `wide`
// is then not to be used.
bool CodePageToWide(const std::string &text, UINT codePage, DWORD flags, std::wstring &wide);
// UTF-16 text in code page `codePage` (WideCharToMultiByte's flags). `lost`,
// when given, tells whether a character is missing from that code page.
// False when the system cannot convert it (GetLastError tells why); `out` is
// then not to be used.
bool WideToCodePage(const std::wstring &wide, UINT codePage, DWORD flags, std::string &out,
                    BOOL *lost = nullptr);

// Unchecked forms, for text the system's own code page always carries: a
// failed conversion gives an empty text.
// Text in the ANSI code page as UTF-16.
std::wstring AnsiToWide(const std::string &ansi);
// UTF-16 text up to its NUL in the ANSI code page; empty for null.
std::string WideToAnsi(const wchar_t *wide);
// Text in the ANSI code page as UTF-8.
std::string AnsiToUtf8Text(const std::string &ansi);
// Text in the ANSI code page with its letters in upper case, as the system
// folds names it compares without regard to case.
std::string AnsiUpperCase(std::string text);

} // namespace winui

#endif
