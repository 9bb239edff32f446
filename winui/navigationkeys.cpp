#include "winui/navigationkeys.h"

#include "winui/focus.h"
#include "winui/pagecontrol.h"
#include "winui/radiobutton.h"

namespace winui {

static bool Held(int vk) {
    return (GetKeyState(vk) & 0x8000) != 0;
}

// The innermost page control showing tabs around the window (the window
// itself included); nullptr when there is none inside root.
static PageControl *TabStripAround(HWND root, HWND w) {
    for (; w && w != root; w = GetParent(w)) {
        auto *pages = dynamic_cast<PageControl *>(Control::fromHwnd(w));
        if (pages && pages->tabCount() > 0)
            return pages;
    }
    return nullptr;
}

// lp: the strip found so far.
static BOOL CALLBACK FindShownTabStrip(HWND w, LPARAM lp) {
    auto *pages = dynamic_cast<PageControl *>(Control::fromHwnd(w));
    if (pages && pages->tabCount() > 0 && IsWindowVisible(w)) {
        *reinterpret_cast<PageControl **>(lp) = pages;
        return FALSE;
    }
    return TRUE;
}

// The strip that the page keys change in a dialog when none is around the
// focus (a button below the pages has it): the first one shown, the
// sheet's own or the one on the shown page. A main window's strips change
// only from inside them: a run's page stays in front while the user works
// in the task list.
static PageControl *ShownTabStrip(HWND root) {
    if (!(GetWindowLongPtrA(root, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME))
        return nullptr;
    PageControl *found = nullptr;
    EnumChildWindows(root, FindShownTabStrip, reinterpret_cast<LPARAM>(&found));
    return found;
}

bool HandleNavigationKey(HWND root, const MSG &msg) {
    if (msg.message != WM_KEYDOWN || Held(VK_MENU))
        return false;
    HWND focus = GetFocus();
    if (!focus || (focus != root && !IsChild(root, focus)))
        return false;
    const WPARAM key = msg.wParam;
    const bool ctrl = Held(VK_CONTROL);
    const bool shift = Held(VK_SHIFT);
    if (ctrl && (key == VK_TAB || key == VK_NEXT || key == VK_PRIOR)) {
        PageControl *pages = TabStripAround(root, focus);
        if (!pages)
            pages = ShownTabStrip(root);
        if (pages) {
            pages->showNextTab(key == VK_TAB ? !shift : key == VK_NEXT, true);
            return true;
        }
        // No tab strip: Ctrl+Tab is not a second Tab.
        return key == VK_TAB;
    }
    const LRESULT code = SendMessageA(msg.hwnd, WM_GETDLGCODE, key, reinterpret_cast<LPARAM>(&msg));
    const bool arrow = key == VK_UP || key == VK_DOWN || key == VK_LEFT || key == VK_RIGHT;
    if (code & DLGC_WANTMESSAGE)
        return false;
    if (key == VK_TAB && !ctrl) {
        if (code & DLGC_WANTTAB)
            return false;
        if (HWND next = NextTabStop(root, focus, shift))
            FocusAsTab(next);
        return true;
    }
    if (!arrow || ctrl)
        return false;
    const bool forward = key == VK_DOWN || key == VK_RIGHT;
    // The focused tab strip: its own handling of the arrows is not to be
    // relied on (under Wine a strip of flat buttons ignores them).
    auto *pages = dynamic_cast<PageControl *>(Control::fromHwnd(focus));
    if (pages && pages->tabCount() > 0) {
        pages->showNextTab(forward, false);
        return true;
    }
    auto *radio = dynamic_cast<RadioButton *>(Control::fromHwnd(focus));
    if (radio && !(code & DLGC_WANTARROWS)) {
        radio->focusNeighbour(forward);
        return true;
    }
    return false;
}

} // namespace winui
