#include "winui/msgbox.h"

#include "winui/app.h"

#include <windows.h>

namespace winui {

// MessageBoxA centres its box on the screen, and a Yes/No box ignores
// Escape. While a box opens, a CBT hook centres it over its owner, and
// subclasses a Yes/No box so that Escape (IDCANCEL) and closing it answer No.
static const char OldProcProp[] = "winui.boxproc";

struct OpeningBox {
    HWND owner;
    bool yesNo;
};
static HHOOK boxHook;
static OpeningBox *openingBox;

static LRESULT CALLBACK YesNoBoxProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    WNDPROC old = reinterpret_cast<WNDPROC>(GetPropA(hwnd, OldProcProp));
    if (msg == WM_COMMAND && LOWORD(wp) == IDCANCEL)
        wp = MAKEWPARAM(IDNO, HIWORD(wp));
    else if (msg == WM_CLOSE)
        return CallWindowProcA(old, hwnd, WM_COMMAND, MAKEWPARAM(IDNO, BN_CLICKED), 0);
    else if (msg == WM_NCDESTROY) {
        SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(old));
        RemovePropA(hwnd, OldProcProp);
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
            if (box.yesNo) {
                LONG_PTR old =
                    SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(YesNoBoxProc));
                SetPropA(hwnd, OldProcProp, reinterpret_cast<HANDLE>(old));
            }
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
