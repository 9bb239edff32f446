#include "winui/label.h"

#include "winui/focus.h"
#include "winui/windowtext.h"

namespace winui {

Label::~Label() {
    // The window goes before its font.
    if (HWND h = hwnd(); h && IsWindow(h))
        SendMessageA(h, WM_SETFONT, 0, FALSE);
    if (ownFont_)
        DeleteObject(ownFont_);
}

void Label::create(Window &parent, const LabelSettings &s) {
    DWORD style = s.wordWrap ? SS_LEFT : SS_LEFTNOWORDWRAP;
    createWindow(parent, "STATIC", style, 0, s.bounds, s.align, s.visible);
    SetWindowTextA(hwnd(), s.caption.c_str());
    focusControl_ = s.focusControl;
    color_ = s.color;
    transparent_ = s.transparent;
    if (s.bold || s.fontHeight > 0) {
        LOGFONTA lf{};
        GetObjectA(parent.font(), sizeof lf, &lf);
        if (s.bold)
            lf.lfWeight = FW_BOLD;
        if (s.fontHeight > 0) {
            lf.lfHeight = -s.fontHeight;
            lf.lfWidth = 0;
        }
        ownFont_ = CreateFontIndirectA(&lf);
        SendMessageA(hwnd(), WM_SETFONT, reinterpret_cast<WPARAM>(ownFont_), FALSE);
    }
    // Above its siblings, so that it draws last, over the ones it lies on.
    if (transparent_)
        SetWindowPos(hwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

std::string Label::caption() const {
    return WindowText(hwnd());
}

void Label::setCaption(const std::string &caption) {
    SetWindowTextA(hwnd(), caption.c_str());
    if (transparent_)
        InvalidateRect(hwnd(), nullptr, FALSE);
}

HBRUSH Label::handleCtlColor(HDC dc) {
    if (color_ == CLR_INVALID)
        return nullptr;
    SetTextColor(dc, color_);
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    return GetSysColorBrush(COLOR_BTNFACE);
}

// The parent's background, then every visible sibling beneath the label
// from the lowest up (each draws itself through WM_PRINTCLIENT), then the
// text with no background of its own.
void Label::paintTransparent() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd(), &ps);
    RECT client{};
    GetClientRect(hwnd(), &client);
    HWND parentWnd = GetParent(hwnd());
    HBRUSH back = reinterpret_cast<HBRUSH>(GetClassLongPtrA(parentWnd, GCLP_HBRBACKGROUND));
    FillRect(dc, &client, back ? back : GetSysColorBrush(COLOR_BTNFACE));
    RECT mine{};
    GetWindowRect(hwnd(), &mine);
    for (HWND w = GetWindow(hwnd(), GW_HWNDLAST); w && w != hwnd(); w = GetWindow(w, GW_HWNDPREV)) {
        RECT theirs{}, common{};
        GetWindowRect(w, &theirs);
        if (!IsWindowVisible(w) || !IntersectRect(&common, &mine, &theirs))
            continue;
        int saved = SaveDC(dc);
        SetViewportOrgEx(dc, theirs.left - mine.left, theirs.top - mine.top, nullptr);
        SendMessageA(w, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
        RestoreDC(dc, saved);
    }
    HGDIOBJ oldFont = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(hwnd(), WM_GETFONT, 0, 0)));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, color_ == CLR_INVALID ? GetSysColor(COLOR_WINDOWTEXT) : color_);
    std::string text = WindowText(hwnd());
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &client,
              DT_LEFT | DT_NOPREFIX | DT_SINGLELINE);
    SelectObject(dc, oldFont);
    EndPaint(hwnd(), &ps);
}

LRESULT Label::controlMessage(UINT msg, WPARAM wp, LPARAM lp, bool &handled) {
    if (transparent_) {
        if (msg == WM_ERASEBKGND) {
            handled = true;
            return 1;
        }
        if (msg == WM_PAINT) {
            paintTransparent();
            handled = true;
            return 0;
        }
    }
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
        if (focusControl_->enabled() && focusControl_->visible())
            FocusAsTab(focusControl_->hwnd());
        return 0;
    }
    return Control::controlMessage(msg, wp, lp, handled);
}

} // namespace winui
