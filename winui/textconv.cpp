#include "textconv.h"

namespace winui {

std::wstring AnsiToWide(const std::string &ansi) {
    if (ansi.empty())
        return std::wstring();
    const int an = static_cast<int>(ansi.size());
    int n = MultiByteToWideChar(CP_ACP, 0, ansi.data(), an, nullptr, 0);
    std::wstring wide(n, L'\0');
    MultiByteToWideChar(CP_ACP, 0, ansi.data(), an, &wide[0], n);
    return wide;
}

std::string WideToCodePage(const std::wstring &wide, UINT codePage, DWORD flags, BOOL *lost) {
    if (wide.empty())
        return std::string();
    const int wn = static_cast<int>(wide.size());
    int n = WideCharToMultiByte(codePage, flags, wide.data(), wn, nullptr, 0, nullptr, lost);
    std::string out(n, '\0');
    WideCharToMultiByte(codePage, flags, wide.data(), wn, &out[0], n, nullptr, lost);
    return out;
}

std::string WideToAnsi(const wchar_t *wide) {
    return wide ? WideToCodePage(wide, CP_ACP) : std::string();
}

std::string AnsiToUtf8Text(const std::string &ansi) {
    return WideToCodePage(AnsiToWide(ansi), CP_UTF8);
}

} // namespace winui
