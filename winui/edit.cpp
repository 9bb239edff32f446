/*
 * Wraps the system EDIT class: settings become styles at creation, the length limit and mask
 * character are sent once the window exists, and EN_CHANGE is forwarded to onChange.
 */
#include "winui/edit.h"

#include "winui/windowtext.h"

namespace winui {

void Edit::create(Window &parent, const EditSettings &s) {
    DWORD style = WS_TABSTOP | ES_AUTOHSCROLL;
    if (s.password)
        style |= ES_PASSWORD;
    if (s.readOnly)
        style |= ES_READONLY;
    createWindow(parent, "EDIT", style, WS_EX_CLIENTEDGE, s.bounds, s.align, s.visible);
    // A maxLength of 0 or below sends nothing, which leaves the class's own limit.
    if (s.maxLength > 0)
        SendMessageA(hwnd(), EM_LIMITTEXT, static_cast<WPARAM>(s.maxLength), 0);
    if (s.password)
        SendMessageA(hwnd(), EM_SETPASSWORDCHAR, '*', 0);
}

std::string Edit::text() const {
    return WindowText(hwnd());
}

void Edit::setText(const std::string &text) {
    SetWindowTextA(hwnd(), text.c_str());
}

void Edit::handleCommand(WORD code, WORD) {
    if (code == EN_CHANGE && onChange)
        onChange();
}

} // namespace winui
