#include "winui/msgbox.h"

#include "winui/app.h"

#include <windows.h>

namespace winui {

// MessageBoxA centres its box on the screen, and a Yes/No box ignores
// Escape. While a box opens, a CBT hook centres it over its owner and
// subclasses it: a Yes/No box answers No to Escape (IDCANCEL) and to closing
// it, and every box gives its text room (GiveTextRoom).
static const char OldProcProp[] = "winui.boxproc";
static const char YesNoProp[] = "winui.boxyesno";

struct OpeningBox {
    HWND owner;
    bool yesNo;
};
static HHOOK boxHook;
static OpeningBox *openingBox;

// Wine draws a box's text up to two pixels wider than it measures it, and
// its text control, exactly as wide as the measure, cut the last glyph: the
// "?" of "Are you sure you want to clear logs?" lost its right half. The
// text control gets the room of one more character, and the box grows when
// the control would no longer fit inside it.
static void GiveTextRoom(HWND box) {
    HWND text = GetDlgItem(box, 0xFFFF); // the system's id of a box's text
    if (!text)
        return;
    HDC dc = GetDC(text);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(text, WM_GETFONT, 0, 0)));
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(text, dc);
    const int extra = tm.tmAveCharWidth;
    RECT r{};
    GetWindowRect(text, &r);
    MapWindowPoints(nullptr, box, reinterpret_cast<POINT *>(&r), 2);
    SetWindowPos(text, nullptr, 0, 0, r.right - r.left + extra, r.bottom - r.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT client{};
    GetClientRect(box, &client);
    const int overflow = r.right + extra + extra - client.right;
    if (overflow > 0) {
        RECT w{};
        GetWindowRect(box, &w);
        SetWindowPos(box, nullptr, w.left - overflow / 2, w.top, w.right - w.left + overflow,
                     w.bottom - w.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// Posted to the box when it is activated, which may come before it is laid
// out: handled once it is.
static UINT TextRoomMessage() {
    static const UINT message = RegisterWindowMessageA("winui.boxtextroom");
    return message;
}

// The box, subclassed: a Yes/No one answers No to Escape and to closing it,
// and every one gives its text room.
static LRESULT CALLBACK BoxProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    WNDPROC old = reinterpret_cast<WNDPROC>(GetPropA(hwnd, OldProcProp));
    const bool yesNo = GetPropA(hwnd, YesNoProp) != nullptr;
    if (yesNo && msg == WM_COMMAND && LOWORD(wp) == IDCANCEL)
        wp = MAKEWPARAM(IDNO, HIWORD(wp));
    else if (yesNo && msg == WM_CLOSE)
        return CallWindowProcA(old, hwnd, WM_COMMAND, MAKEWPARAM(IDNO, BN_CLICKED), 0);
    else if (msg == TextRoomMessage()) {
        GiveTextRoom(hwnd);
        return 0;
    } else if (msg == WM_NCDESTROY) {
        SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(old));
        RemovePropA(hwnd, OldProcProp);
        RemovePropA(hwnd, YesNoProp);
    }
    return CallWindowProcA(old, hwnd, msg, wp, lp);
}

// The box's centre on its owner's, kept inside the owner's work area.
static void CentreOver(HWND box, HWND owner) {
    if (!owner || !IsWindowVisible(owner) || IsIconic(owner))
        return;
    RECT o{}, b{};
    GetWindowRect(owner, &o);
    GetWindowRect(box, &b);
    MONITORINFO mi{};
    mi.cbSize = sizeof mi;
    GetMonitorInfoA(MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST), &mi);
    const RECT &work = mi.rcWork;
    const int w = b.right - b.left, h = b.bottom - b.top;
    int x = (o.left + o.right - w) / 2, y = (o.top + o.bottom - h) / 2;
    x = x + w > work.right ? work.right - w : x;
    y = y + h > work.bottom ? work.bottom - h : y;
    x = x < work.left ? work.left : x;
    y = y < work.top ? work.top : y;
    SetWindowPos(box, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

static LRESULT CALLBACK BoxCbtProc(int code, WPARAM wp, LPARAM lp) {
    if (code == HCBT_ACTIVATE && openingBox) {
        HWND hwnd = reinterpret_cast<HWND>(wp);
        char cls[16] = {};
        GetClassNameA(hwnd, cls, sizeof cls);
        if (lstrcmpA(cls, "#32770") == 0) {
            OpeningBox box = *openingBox;
            openingBox = nullptr;
            CentreOver(hwnd, box.owner);
            LONG_PTR old =
                SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(BoxProc));
            SetPropA(hwnd, OldProcProp, reinterpret_cast<HANDLE>(old));
            if (box.yesNo)
                SetPropA(hwnd, YesNoProp, reinterpret_cast<HANDLE>(1));
            PostMessageA(hwnd, TextRoomMessage(), 0, 0);
        }
    }
    return CallNextHookEx(boxHook, code, wp, lp);
}

static UINT IconFlag(BoxIcon icon) {
    switch (icon) {
    case BoxIcon::Information:
        return MB_ICONINFORMATION;
    case BoxIcon::Warning:
        return MB_ICONWARNING;
    case BoxIcon::Error:
        return MB_ICONERROR;
    case BoxIcon::Question:
        return MB_ICONQUESTION;
    case BoxIcon::None:
        break;
    }
    return 0;
}

static int RealBox(const ModalRequest &req) {
    HWND owner = GetActiveWindow();
    UINT type = IconFlag(req.icon) | MB_DEFBUTTON1 | MB_SETFOREGROUND;
    type |= req.buttons == BoxButtons::YesNo ? MB_YESNO : MB_OK;
    if (!owner)
        type |= MB_TASKMODAL;
    bool yesNo = req.buttons == BoxButtons::YesNo;
    // A box opened from inside another's loop has a hook of its own.
    HHOOK outerHook = boxHook;
    OpeningBox *outerBox = openingBox;
    OpeningBox opening{owner, yesNo};
    boxHook = SetWindowsHookExA(WH_CBT, BoxCbtProc, nullptr, GetCurrentThreadId());
    openingBox = &opening;
    int answer = MessageBoxA(owner, req.text.c_str(), req.caption.c_str(), type);
    if (boxHook)
        UnhookWindowsHookEx(boxHook);
    boxHook = outerHook;
    openingBox = outerBox;
    // A box with only OK answers OK however it is closed; a Yes/No box
    // that ends without either (the end of the session ends its loop)
    // answers No.
    if (!yesNo || (answer != IDYES && answer != IDNO))
        return req.escapeAnswer;
    return answer;
}

int ShowBox(ModalRequest &req) {
    req.kind = ModalKind::Box;
    bool yesNo = req.buttons == BoxButtons::YesNo;
    req.defaultAnswer = yesNo ? IDYES : IDOK;
    req.escapeAnswer = yesNo ? IDNO : IDOK;
    ModalWindowOpen open;
    if (HasModalHook())
        return CallModalHook(req);
    return RealBox(req);
}

static const char *Caption(DlgType type) {
    switch (type) {
    case DlgType::Information:
        return "Information";
    case DlgType::Warning:
        return "Warning";
    case DlgType::Error:
        return "Error";
    case DlgType::Confirmation:
        break;
    }
    return "Confirm";
}

static BoxIcon Icon(DlgType type) {
    switch (type) {
    case DlgType::Information:
        return BoxIcon::Information;
    case DlgType::Warning:
        return BoxIcon::Warning;
    case DlgType::Error:
        return BoxIcon::Error;
    case DlgType::Confirmation:
        break;
    }
    return BoxIcon::Question;
}

int MessageDlg(const std::string &text, DlgType type, BoxButtons buttons) {
    ModalRequest req;
    req.caption = Caption(type);
    req.text = text;
    req.icon = Icon(type);
    req.buttons = buttons;
    return ShowBox(req);
}

void ShowInformation(const std::string &text) {
    MessageDlg(text, DlgType::Information, BoxButtons::Ok);
}

void ShowWarning(const std::string &text) {
    MessageDlg(text, DlgType::Warning, BoxButtons::Ok);
}

void ShowErrorBox(const std::string &text) {
    MessageDlg(text, DlgType::Error, BoxButtons::Ok);
}

bool Confirm(const std::string &text) {
    return MessageDlg(text, DlgType::Confirmation, BoxButtons::YesNo) == IDYES;
}

void ShowMessage(const std::string &text) {
    ModalRequest req;
    req.caption = app().title();
    req.text = text;
    req.icon = BoxIcon::None;
    req.buttons = BoxButtons::Ok;
    ShowBox(req);
}

} // namespace winui
