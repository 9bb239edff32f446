/*
 * Creates a push button and registers it with its form as the default or cancel button when asked.
 * Every click goes through handleCommand, whether it comes from the user or from click().
 * handleCommand runs onClick and then passes a nonzero modal result to the form.
 */
#include "winui/button.h"

#include "winui/form.h"
#include "winui/windowtext.h"

namespace winui {

void Button::create(Window &parent, const ButtonSettings &s) {
    DWORD style = WS_TABSTOP | (s.isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
    createWindow(parent, "BUTTON", style, 0, s.bounds, s.align, s.visible);
    SetWindowTextA(hwnd(), s.caption.c_str());
    modalResult_ = s.modalResult;
    if (Form *f = form()) {
        if (s.isDefault)
            f->setDefaultButton(this);
        if (s.isCancel)
            f->setCancelButton(this);
    }
}

std::string Button::caption() const {
    return WindowText(hwnd());
}

void Button::setCaption(const std::string &caption) {
    SetWindowTextA(hwnd(), caption.c_str());
}

void Button::click() {
    if (enabled())
        handleCommand(BN_CLICKED, static_cast<WORD>(GetDlgCtrlID(hwnd())));
}

void Button::handleCommand(WORD code, WORD) {
    if (code != BN_CLICKED)
        return;
    if (onClick)
        onClick();
    // Zero means no modal result, so the click leaves the form's modal state alone.
    if (modalResult_)
        if (Form *f = form())
            f->setModalResult(modalResult_);
}

} // namespace winui
