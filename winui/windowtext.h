// The text of any window (caption or control text) as ANSI.
#ifndef WINUI_WINDOWTEXT_H
#define WINUI_WINDOWTEXT_H

#include <windows.h>

#include <string>

namespace winui {

std::string WindowText(HWND hwnd);

} // namespace winui

#endif
