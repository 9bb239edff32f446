/*
 * Reads a window's text into a buffer sized by its reported length.
 */
#include "winui/windowtext.h"

namespace winui {

std::string WindowText(HWND hwnd) {
    int n = GetWindowTextLengthA(hwnd);
    std::string text(static_cast<size_t>(n) + 1, '\0');
    int got = GetWindowTextA(hwnd, &text[0], n + 1);
    // Keeps only the characters actually copied, so a failed read gives an empty string.
    text.resize(static_cast<size_t>(got > 0 ? got : 0));
    return text;
}

} // namespace winui
