/*
 * Wraps an auto check box, which toggles itself when clicked. Its state is read and set through
 * BM_GETCHECK and BM_SETCHECK, and onClick follows both the user's clicks and setChecked.
 */
#include "winui/checkbox.h"

#include "winui/windowtext.h"

namespace winui {

void CheckBox::create(Window &parent, const CheckBoxSettings &s) {
    DWORD style = WS_TABSTOP | BS_AUTOCHECKBOX | (s.leftText ? BS_LEFTTEXT : 0);
    createWindow(parent, "BUTTON", style, 0, s.bounds, s.align, s.visible);
    SetWindowTextA(hwnd(), s.caption.c_str());
    if (s.checked)
        SendMessageA(hwnd(), BM_SETCHECK, BST_CHECKED, 0);
}

std::string CheckBox::caption() const {
    return WindowText(hwnd());
}

void CheckBox::setCaption(const std::string &caption) {
    SetWindowTextA(hwnd(), caption.c_str());
}

bool CheckBox::checked() const {
    return SendMessageA(hwnd(), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void CheckBox::setChecked(bool checked) {
    // Asking for the state it already has returns early, so onClick runs only for a real change.
    if (checked == this->checked())
        return;
    SendMessageA(hwnd(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
    if (onClick)
        onClick();
}

void CheckBox::handleCommand(WORD code, WORD) {
    // The box has already changed its state when it reports the click.
    if (code == BN_CLICKED && onClick)
        onClick();
}

} // namespace winui
