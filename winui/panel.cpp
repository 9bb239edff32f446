#include "winui/panel.h"

#include "winui/windowclass.h"

namespace winui {

static const char *PanelClass() {
    WindowClassSettings c;
    c.name = "TPanel";
    c.cursor = IDC_ARROW;
    c.backgroundSysColor = COLOR_BTNFACE;
    return RegisterWindowClass(c);
}

void Panel::create(Window &parent, const PanelSettings &s) {
    // Control parent: Tab walks into the panel's controls.
    createWindow(parent, PanelClass(), WS_CLIPCHILDREN | (s.border ? WS_BORDER : 0),
                 WS_EX_CONTROLPARENT, s.bounds, s.align, s.visible);
}

} // namespace winui
