#include "winui/msgbox.h"

#include "winui/app.h"

#include <windows.h>

namespace winui {

// A Yes/No MessageBoxA ignores Escape. While such a box opens, a CBT hook
// subclasses it so that Escape (IDCANCEL) and closing it answer No.
static const char OldProcProp[] = "winui.boxproc";
static HHOOK boxHook;
static bool boxPending;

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

static LRESULT CALLBACK BoxCbtProc(int code, WPARAM wp, LPARAM lp) {
    if (code == HCBT_ACTIVATE && boxPending) {
        HWND hwnd = reinterpret_cast<HWND>(wp);
        char cls[16] = {};
        GetClassNameA(hwnd, cls, sizeof cls);
        if (lstrcmpA(cls, "#32770") == 0) {
            boxPending = false;
            LONG_PTR old =
                SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(YesNoBoxProc));
            SetPropA(hwnd, OldProcProp, reinterpret_cast<HANDLE>(old));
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
    HHOOK outerHook = boxHook;
    bool outerPending = boxPending;
    if (yesNo) {
        boxHook = SetWindowsHookExA(WH_CBT, BoxCbtProc, nullptr, GetCurrentThreadId());
        boxPending = true;
    }
    int answer = MessageBoxA(owner, req.text.c_str(), req.caption.c_str(), type);
    if (yesNo) {
        if (boxHook)
            UnhookWindowsHookEx(boxHook);
        boxHook = outerHook;
        boxPending = outerPending;
    }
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
