#include "winui/checkcontrol.h"

namespace winui {

bool CheckControl::captionless() const {
    return GetWindowTextLengthA(hwnd()) == 0;
}

void CheckControl::drawFocus(HDC dc) const {
    RECT r{};
    GetClientRect(hwnd(), &r);
    DrawFocusRect(dc, &r);
}

LRESULT CheckControl::controlMessage(UINT msg, WPARAM wp, LPARAM lp, bool &handled) {
    switch (msg) {
    case WM_PAINT:
    case WM_PRINTCLIENT: {
        handled = true;
        LRESULT result = defaultMessage(msg, wp, lp);
        if (focused() && captionless()) {
            // Drawn over the system's whole painting, which leaves no
            // rectangle of its own to cancel out.
            HDC dc = wp ? reinterpret_cast<HDC>(wp) : GetDC(hwnd());
            drawFocus(dc);
            if (!wp)
                ReleaseDC(hwnd(), dc);
        }
        return result;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case BM_SETCHECK:
    case BM_SETSTATE: {
        // The button paints these changes at once, over part of the focus
        // rectangle (under Wine also over the one round a caption): painted
        // whole again, the rectangle shows whole.
        handled = true;
        LRESULT result = defaultMessage(msg, wp, lp);
        InvalidateRect(hwnd(), nullptr, TRUE);
        return result;
    }
    }
    return Control::controlMessage(msg, wp, lp, handled);
}

} // namespace winui
