#include "winui/radiobutton.h"

#include "winui/windowtext.h"

namespace winui {

void RadioButton::create(Window &parent, const RadioButtonSettings &s) {
    // A plain (not automatic) radio button: the button checks nothing by
    // itself, so exclusivity follows the parent, not the dialog groups.
    createWindow(parent, "BUTTON", BS_RADIOBUTTON, 0, s.bounds, s.align, s.visible);
    SetWindowTextA(hwnd(), s.caption.c_str());
    if (s.checked)
        setChecked(true);
}

std::string RadioButton::caption() const {
    return WindowText(hwnd());
}

void RadioButton::setCaption(const std::string &caption) {
    SetWindowTextA(hwnd(), caption.c_str());
}

bool RadioButton::checked() const {
    return SendMessageA(hwnd(), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void RadioButton::setState(bool checked) {
    SendMessageA(hwnd(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
    // Tab stops at the checked button only: focusing an unchecked radio
    // button checks it, so Tab must not pass through the others.
    LONG_PTR style = GetWindowLongPtrA(hwnd(), GWL_STYLE);
    style = checked ? (style | WS_TABSTOP) : (style & ~static_cast<LONG_PTR>(WS_TABSTOP));
    SetWindowLongPtrA(hwnd(), GWL_STYLE, style);
}

void RadioButton::setChecked(bool checked) {
    if (checked == this->checked())
        return;
    setState(checked);
    if (!checked)
        return;
    for (Control *c : parent()->children())
        if (RadioButton *other = dynamic_cast<RadioButton *>(c))
            if (other != this && other->checked())
                other->setState(false);
    if (onClick)
        onClick();
}

void RadioButton::handleCommand(WORD code, WORD) {
    // Sent by a click, and by the button when the keyboard focuses it.
    if (code == BN_CLICKED || code == BN_DOUBLECLICKED)
        setChecked(true);
}

} // namespace winui
