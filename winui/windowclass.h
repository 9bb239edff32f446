// The window classes of the layer's own windows (forms, panels, pictures,
// the rich edit's host, the hidden helper windows).
#ifndef WINUI_WINDOWCLASS_H
#define WINUI_WINDOWCLASS_H

#include <windows.h>

namespace winui {

struct WindowClassSettings {
    const char *name = nullptr;
    WNDPROC proc = DefWindowProcA;
    LPCSTR cursor = nullptr;     // a system cursor (IDC_ARROW, ...); none when null
    int backgroundSysColor = -1; // the colour the class paints (COLOR_BTNFACE, ...); none when -1
    const char *icon = nullptr;  // an icon resource of the program; none when null or missing
};

// Registers the class in this program unless it is there already (the first
// settings for a name hold); returns its name.
const char *RegisterWindowClass(const WindowClassSettings &s);

} // namespace winui

#endif
