/*
 * Registers a window class from the settings once per name and returns the name.
 */
#include "winui/windowclass.h"

namespace winui {

const char *RegisterWindowClass(const WindowClassSettings &s) {
    HINSTANCE inst = GetModuleHandleA(nullptr);
    WNDCLASSEXA wc{};
    // An existing class keeps its first settings.
    if (GetClassInfoExA(inst, s.name, &wc))
        return s.name;
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = s.proc;
    wc.hInstance = inst;
    if (s.cursor)
        wc.hCursor = LoadCursorA(nullptr, s.cursor);
    if (s.backgroundSysColor >= 0)
        wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(s.backgroundSysColor + 1));
    if (s.icon)
        wc.hIcon = LoadIconA(inst, s.icon);
    wc.lpszClassName = s.name;
    RegisterClassExA(&wc);
    return s.name;
}

} // namespace winui
