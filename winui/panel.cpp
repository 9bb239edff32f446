#include "panel.h"

namespace winui {

static const char *PanelClass() {
    static const char name[] = "TPanel";
    static bool registered;
    if (!registered) {
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        wc.lpszClassName = name;
        RegisterClassExA(&wc);
        registered = true;
    }
    return name;
}

void Panel::create(Window &parent, const PanelSettings &s) {
    // Control parent: Tab walks into the panel's controls.
    createWindow(parent, PanelClass(), WS_CLIPCHILDREN | (s.border ? WS_BORDER : 0),
                 WS_EX_CONTROLPARENT, s.bounds, s.align, s.visible);
}

} // namespace winui
