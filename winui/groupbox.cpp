#include "winui/groupbox.h"

#include "winui/windowtext.h"

namespace winui {

void GroupBox::create(Window &parent, const GroupBoxSettings &s) {
    // Control parent: Tab walks into the group's controls.
    createWindow(parent, "BUTTON", BS_GROUPBOX | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, s.bounds,
                 s.align, s.visible);
    SetWindowTextA(hwnd(), s.caption.c_str());
}

std::string GroupBox::caption() const {
    return WindowText(hwnd());
}

void GroupBox::setCaption(const std::string &caption) {
    SetWindowTextA(hwnd(), caption.c_str());
}

static void EnableAll(const Window &container, bool enabled) {
    for (Control *c : container.children()) {
        c->setEnabled(enabled);
        EnableAll(*c, enabled);
    }
}

void GroupBox::setControlsEnabled(bool enabled) {
    EnableAll(*this, enabled);
}

LRESULT GroupBox::controlMessage(UINT msg, WPARAM wp, LPARAM lp, bool &handled) {
    if (msg == WM_ERASEBKGND) {
        // The button class paints only the frame and caption, and the
        // parent clips its children: the group box fills its own ground,
        // with the brush the parent gives its statics.
        HDC dc = reinterpret_cast<HDC>(wp);
        HBRUSH brush = reinterpret_cast<HBRUSH>(SendMessageA(GetParent(hwnd()), WM_CTLCOLORSTATIC,
                                                             wp, reinterpret_cast<LPARAM>(hwnd())));
        RECT r{};
        GetClientRect(hwnd(), &r);
        FillRect(dc, &r, brush ? brush : GetSysColorBrush(COLOR_BTNFACE));
        handled = true;
        return 1;
    }
    return Control::controlMessage(msg, wp, lp, handled);
}

} // namespace winui
