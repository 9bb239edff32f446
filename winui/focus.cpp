#include "winui/focus.h"

namespace winui {

HWND FirstTabStop(HWND container) {
    for (HWND c = GetWindow(container, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        LONG_PTR style = GetWindowLongPtrA(c, GWL_STYLE);
        if (!(style & WS_VISIBLE) || (style & WS_DISABLED))
            continue;
        if (GetWindowLongPtrA(c, GWL_EXSTYLE) & WS_EX_CONTROLPARENT) {
            if (HWND inner = FirstTabStop(c))
                return inner;
        } else if (style & WS_TABSTOP) {
            return c;
        }
    }
    return nullptr;
}

void FocusAsTab(HWND control) {
    SetFocus(control);
    if ((SendMessageA(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) &&
        !(GetWindowLongPtrA(control, GWL_STYLE) & ES_MULTILINE))
        SendMessageA(control, EM_SETSEL, 0, -1);
}

bool HoldsFocus(HWND container) {
    HWND focus = GetFocus();
    return focus && container && (focus == container || IsChild(container, focus));
}

bool CanTakeFocus(HWND control) {
    return control && IsWindow(control) && IsWindowVisible(control) && IsWindowEnabled(control);
}

LRESULT LeaveTabAndEscapeToForm(LRESULT dlgCode, LPARAM message) {
    const MSG *m = reinterpret_cast<const MSG *>(message);
    if (m && (m->message == WM_KEYDOWN || m->message == WM_CHAR) &&
        (m->wParam == VK_TAB || m->wParam == VK_ESCAPE))
        return dlgCode & ~(DLGC_WANTALLKEYS | DLGC_WANTMESSAGE | DLGC_WANTTAB);
    return dlgCode;
}

} // namespace winui
