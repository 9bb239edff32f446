#include "winui/spinedit.h"

#include "winui/decimal.h"
#include "winui/windowtext.h"

#include <commctrl.h>

#include <climits>

namespace winui {

// The up-down keeps this position for good: every step is answered by the
// spin edit itself, so its range never holds a value back.
static const int ArrowsMiddle = 50;

void SpinEdit::create(Window &parent, const SpinEditSettings &s) {
    // Clip children: the edit must not paint over its arrows.
    createWindow(parent, "EDIT", WS_TABSTOP | ES_AUTOHSCROLL | WS_CLIPCHILDREN, WS_EX_CLIENTEDGE,
                 s.bounds, s.align, s.visible);
    // The arrows are a child of the edit: they move, hide and show with it,
    // and their notifications come to the edit.
    arrows_ = CreateWindowExA(0, UPDOWN_CLASSA, "", WS_CHILD | WS_VISIBLE | UDS_ARROWKEYS, 0, 0, 0,
                              0, hwnd(), nullptr, GetModuleHandleA(nullptr), nullptr);
    SendMessageA(arrows_, UDM_SETRANGE32, 0, 2 * ArrowsMiddle);
    SendMessageA(arrows_, UDM_SETPOS32, 0, ArrowsMiddle);
    UDACCEL accel{0, 1};
    SendMessageA(arrows_, UDM_SETACCEL, 1, reinterpret_cast<LPARAM>(&accel));
    // With the edit as its buddy the up-down takes the Up and Down keys.
    SendMessageA(arrows_, UDM_SETBUDDY, reinterpret_cast<WPARAM>(hwnd()), 0);
    placeArrows();
    setValue(s.value);
}

void SpinEdit::placeArrows() {
    RECT client{};
    GetClientRect(hwnd(), &client);
    int width = GetSystemMetrics(SM_CXVSCROLL);
    MoveWindow(arrows_, client.right - width, 0, width, client.bottom, TRUE);
    // The text stops short of the arrows.
    SendMessageA(hwnd(), EM_SETMARGINS, EC_RIGHTMARGIN, MAKELPARAM(0, width));
}

std::string SpinEdit::text() const {
    return WindowText(hwnd());
}

void SpinEdit::setText(const std::string &text) {
    SetWindowTextA(hwnd(), text.c_str());
}

int SpinEdit::value() const {
    return ParseDecimalInt(text(), DecimalBlanks::Trimmed).value_or(0);
}

void SpinEdit::setValue(int value) {
    setText(std::to_string(value));
}

void SpinEdit::step(int delta) {
    int v = value();
    // The ends of int are the only bound.
    if (delta > 0 && v < INT_MAX)
        setValue(v + 1);
    else if (delta < 0 && v > INT_MIN)
        setValue(v - 1);
}

void SpinEdit::handleCommand(WORD code, WORD) {
    if (code == EN_CHANGE && onChange)
        onChange();
}

LRESULT SpinEdit::controlMessage(UINT msg, WPARAM wp, LPARAM lp, bool &handled) {
    switch (msg) {
    case WM_NOTIFY: {
        const NMHDR *hdr = reinterpret_cast<const NMHDR *>(lp);
        if (hdr->hwndFrom == arrows_ && hdr->code == UDN_DELTAPOS) {
            step(reinterpret_cast<const NMUPDOWN *>(lp)->iDelta);
            // Non-zero: the up-down keeps its position.
            handled = true;
            return 1;
        }
        break;
    }
    case WM_VSCROLL:
        // The up-down reports every step here too; the step is done.
        if (reinterpret_cast<HWND>(lp) == arrows_) {
            handled = true;
            return 0;
        }
        break;
    case WM_SIZE:
        placeArrows();
        break;
    case WM_NCPAINT:
        // Wine's themed edit paints its frame with a window DC over the
        // whole window, its arrows included, at every change of focus;
        // nothing repaints them, as they were not invalidated. They are
        // painted again after it.
        handled = true;
        {
            LRESULT result = defaultMessage(msg, wp, lp);
            InvalidateRect(arrows_, nullptr, TRUE);
            return result;
        }
    case WM_ENABLE:
        EnableWindow(arrows_, static_cast<BOOL>(wp));
        break;
    }
    return Control::controlMessage(msg, wp, lp, handled);
}

} // namespace winui
