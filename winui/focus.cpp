/*
 * Walks child windows in creation order to find tab stops, descending into WS_EX_CONTROLPARENT
 * containers. It also gives a control the focus as Tab would, tells whether a window holds the
 * focus, and trims a control's WM_GETDLGCODE answer. Small helpers read the style bits that the
 * walks test.
 */
#include "winui/focus.h"

#include <algorithm>
#include <vector>

namespace winui {

// Reads only the window's own bits; a window under a hidden parent is never reached, because the
// walks skip the parent before its children.
static bool InUse(HWND w) {
    LONG_PTR style = GetWindowLongPtrA(w, GWL_STYLE);
    return (style & WS_VISIBLE) && !(style & WS_DISABLED);
}

static bool IsContainer(HWND w) {
    return (GetWindowLongPtrA(w, GWL_EXSTYLE) & WS_EX_CONTROLPARENT) != 0;
}

static bool IsTabStop(HWND w) {
    return (GetWindowLongPtrA(w, GWL_STYLE) & WS_TABSTOP) != 0;
}

HWND FirstTabStop(HWND container) {
    for (HWND c = GetWindow(container, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        if (!InUse(c))
            continue;
        // A container is searched inside even when it is a tab stop itself, and one that holds no
        // stop is passed over, so a tab strip is never returned here.
        if (IsContainer(c)) {
            if (HWND inner = FirstTabStop(c))
                return inner;
        } else if (IsTabStop(c)) {
            return c;
        }
    }
    return nullptr;
}

// Every window in use inside container, in tab order: each before what it
// holds, containers walked into.
static void WindowsInTabOrder(HWND container, std::vector<HWND> &out) {
    for (HWND c = GetWindow(container, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        if (!InUse(c))
            continue;
        out.push_back(c);
        if (IsContainer(c))
            WindowsInTabOrder(c, out);
    }
}

HWND NextTabStop(HWND root, HWND from, bool backward) {
    std::vector<HWND> order;
    WindowsInTabOrder(root, order);
    const int n = static_cast<int>(order.size());
    // Where the walk starts: the window itself, or the innermost listed
    // window holding it (an edit inside a combo box, a page's own focus).
    int at = -1;
    // The climb stops at root, so a from that is root itself or lies outside root leaves at at -1.
    for (HWND w = from; w && w != root && at < 0; w = GetParent(w)) {
        auto it = std::find(order.begin(), order.end(), w);
        if (it != order.end())
            at = static_cast<int>(it - order.begin());
    }
    const int step = backward ? -1 : 1;
    // With at = -1 going forward, i = 1 gives index 0, the first window; with at = n going
    // backward, it gives index n-1, the last.
    if (at < 0)
        at = backward ? n : -1;
    for (int i = 1; i <= n; ++i) {
        // The double modulo keeps the index non-negative: with n = 4, at = 0 and step -1, (0 - 1)
        // % 4 is -1 and (-1 + 4) % 4 is 3. When n is 0 the loop does not run, so there is no
        // division by zero.
        HWND w = order[static_cast<size_t>(((at + step * i) % n + n) % n)];
        if (IsTabStop(w))
            return w;
    }
    return nullptr;
}

void FocusAsTab(HWND control) {
    SetFocus(control);
    // Only a control that answers DLGC_HASSETSEL and lacks ES_MULTILINE gets its whole text
    // selected.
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
    // A null message means the query is not about a key, and the class's code comes back
    // unchanged; Tab or Escape as WM_KEYDOWN or WM_CHAR loses the bits that claim all keys, the
    // message or Tab.
    if (m && (m->message == WM_KEYDOWN || m->message == WM_CHAR) &&
        (m->wParam == VK_TAB || m->wParam == VK_ESCAPE))
        return dlgCode & ~(DLGC_WANTALLKEYS | DLGC_WANTMESSAGE | DLGC_WANTTAB);
    return dlgCode;
}

} // namespace winui
