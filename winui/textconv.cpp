/*
 * Converts text between the ANSI code page, UTF-16 and UTF-8. Each conversion first asks the API
 * for the needed length, then converts into a buffer of exactly that size. The two code-page
 * helpers return false on failure, and the wrappers turn any failure into an empty string.
 */
#include "winui/textconv.h"

namespace winui {

bool CodePageToWide(const std::string &text, UINT codePage, DWORD flags, std::wstring &wide) {
    wide.clear();
    // An empty input returns at once, since the API returns 0 for a length of 0 and that would
    // read as failure.
    if (text.empty())
        return true;
    const int tn = static_cast<int>(text.size());
    int n = MultiByteToWideChar(codePage, flags, text.data(), tn, nullptr, 0);
    if (n <= 0)
        return false;
    wide.assign(n, L'\0');
    return MultiByteToWideChar(codePage, flags, text.data(), tn, &wide[0], n) > 0;
}

bool WideToCodePage(const std::wstring &wide, UINT codePage, DWORD flags, std::string &out,
                    BOOL *lost) {
    out.clear();
    if (wide.empty())
        return true;
    const int wn = static_cast<int>(wide.size());
    int n = WideCharToMultiByte(codePage, flags, wide.data(), wn, nullptr, 0, nullptr, lost);
    if (n <= 0)
        return false;
    out.assign(n, '\0');
    return WideCharToMultiByte(codePage, flags, wide.data(), wn, &out[0], n, nullptr, lost) > 0;
}

std::wstring AnsiToWide(const std::string &ansi) {
    std::wstring wide;
    if (!CodePageToWide(ansi, CP_ACP, 0, wide))
        wide.clear();
    return wide;
}

std::string WideToAnsi(const wchar_t *wide) {
    std::string out;
    // A null pointer yields an empty string without calling the API.
    if (wide && !WideToCodePage(wide, CP_ACP, 0, out))
        out.clear();
    return out;
}

std::string AnsiToUtf8Text(const std::string &ansi) {
    std::string out;
    // Windows has no direct ANSI-to-UTF-8 conversion, so the text passes through UTF-16.
    if (!WideToCodePage(AnsiToWide(ansi), CP_UTF8, 0, out))
        out.clear();
    return out;
}

std::string AnsiUpperCase(std::string text) {
    // The text is upper-cased in place, a copy taken by value. The empty case is skipped so that
    // &text[0] is never passed with a length of 0.
    if (!text.empty())
        CharUpperBuffA(&text[0], static_cast<DWORD>(text.size()));
    return text;
}

} // namespace winui
