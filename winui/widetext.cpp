/*
 * Converts text in the ANSI code page to UTF-16 by asking MultiByteToWideChar for the length
 * first, then converting into a string of that size.
 */
#include "widetext.h"

#include <windows.h>

namespace winui {

std::wstring WideFromAnsi(const std::string &text) {
    if (text.empty())
        return std::wstring();
    int size = static_cast<int>(text.size());
    // The explicit length leaves out any terminating null, so none ends up in the result.
    int n = MultiByteToWideChar(CP_ACP, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), size, &wide[0], n);
    return wide;
}

} // namespace winui
