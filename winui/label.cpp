#include "label.h"

#include "windowtext.h"

namespace winui {

void Label::create(Window &parent, const LabelSettings &s) {
    DWORD style = s.wordWrap ? SS_LEFT : SS_LEFTNOWORDWRAP;
    createWindow(parent, "STATIC", style, 0, s.bounds, s.align, s.visible);
    SetWindowTextA(hwnd(), s.caption.c_str());
    focusControl_ = s.focusControl;
}

std::string Label::caption() const {
    return WindowText(hwnd());
}

void Label::setCaption(const std::string &caption) {
    SetWindowTextA(hwnd(), caption.c_str());
}

LRESULT Label::controlMessage(UINT msg, WPARAM wp, LPARAM lp, bool &handled) {
    if (!focusControl_)
        return Control::controlMessage(msg, wp, lp, handled);
    switch (msg) {
    case WM_GETDLGCODE:
        // Our forms are no dialogs, so the dialog keys cannot move the focus
        // past a static whose mnemonic matched. As a "button" the label
        // is clicked instead, and focuses its control itself.
        handled = true;
        return DLGC_BUTTON;
    case BM_CLICK:
        handled = true;
        if (focusControl_->enabled() && focusControl_->visible()) {
            focusControl_->setFocus();
            // As Tab arriving in an edit: the whole text selected.
            if (SendMessageA(focusControl_->hwnd(), WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
                SendMessageA(focusControl_->hwnd(), EM_SETSEL, 0, -1);
        }
        return 0;
    }
    return Control::controlMessage(msg, wp, lp, handled);
}

} // namespace winui
