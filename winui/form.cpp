#include "winui/form.h"

#include "winui/app.h"
#include "winui/error.h"
#include "winui/focus.h"
#include "winui/modal.h"
#include "winui/windowclass.h"
#include "winui/windowtext.h"

#include <map>
#include <utility>

namespace winui {

static HFONT FontOf(const char *name, int points) {
    // One font object per face and size, for the life of the program.
    static std::map<std::pair<std::string, int>, HFONT> fonts;
    HFONT &font = fonts[{name, points}];
    if (!font) {
        HDC dc = GetDC(nullptr);
        int height = -MulDiv(points, GetDeviceCaps(dc, LOGPIXELSY), 72);
        ReleaseDC(nullptr, dc);
        font = CreateFontA(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                           OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                           DEFAULT_PITCH | FF_SWISS, name);
    }
    return font;
}

Form::~Form() {
    if (app().mainForm() == this)
        app().setMainForm(nullptr);
    HWND h = hwnd_;
    if (h && IsWindow(h)) {
        detach();
        SetWindowLongPtrA(h, GWLP_USERDATA, 0);
        DestroyWindow(h);
    }
}

static DWORD StyleOf(const FormSettings &s) {
    switch (s.border) {
    case BorderStyle::Dialog:
        return WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    case BorderStyle::Single:
        return WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    case BorderStyle::None:
        return WS_POPUP;
    case BorderStyle::Sizeable:
        break;
    }
    DWORD style = WS_OVERLAPPEDWINDOW;
    if (!s.resizable)
        style &= ~(WS_THICKFRAME | WS_MAXIMIZEBOX);
    return style;
}

// The owner of the tool windows that have no form as owner. Under Wine a
// tool window without an owner still gets a taskbar button (a blank one for
// a splash screen); owned by a hidden window it gets none, as on Windows.
static HWND HiddenOwner() {
    static HWND owner = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                        GetModuleHandleA(nullptr), nullptr);
    return owner;
}

void Form::create(const FormSettings &s) {
    WindowClassSettings c;
    c.name = s.className;
    c.proc = FormProc;
    c.cursor = IDC_ARROW;
    c.backgroundSysColor = COLOR_BTNFACE;
    c.icon = s.icon;
    RegisterWindowClass(c);
    font_ = FontOf(s.fontName, s.fontPoints);
    DWORD style = StyleOf(s) | WS_CLIPCHILDREN;
    DWORD exStyle = WS_EX_CONTROLPARENT;
    if (s.border == BorderStyle::Dialog)
        exStyle |= WS_EX_DLGMODALFRAME;
    if (s.topMost)
        exStyle |= WS_EX_TOPMOST;
    if (s.toolWindow)
        exStyle |= WS_EX_TOOLWINDOW;
    if (s.transparentColor != CLR_INVALID)
        exStyle |= WS_EX_LAYERED;
    int width = s.width;
    int height = s.height;
    if (s.clientWidth > 0 && s.clientHeight > 0) {
        RECT r{0, 0, s.clientWidth, s.clientHeight};
        AdjustWindowRectEx(&r, style, FALSE, exStyle);
        width = r.right - r.left;
        height = r.bottom - r.top;
    }
    int left = s.left;
    int top = s.top;
    HWND owner = s.owner ? s.owner->hwnd() : nullptr;
    if (!owner && s.toolWindow)
        owner = HiddenOwner();
    RECT area{};
    if (s.position == Position::OwnerFormCenter && s.owner)
        GetWindowRect(owner, &area);
    else if (s.position != Position::Designed)
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    if (s.position != Position::Designed) {
        left = area.left + (area.right - area.left - width) / 2;
        top = area.top + (area.bottom - area.top - height) / 2;
    }
    HWND h = CreateWindowExA(exStyle, s.className, s.caption.c_str(), style, left, top, width,
                             height, owner, nullptr, GetModuleHandleA(nullptr), this);
    // Creation goes through FormProc, which links hwnd_.
    if (!h)
        throw Error(std::string("Cannot create the window ") + s.className);
    if (s.transparentColor != CLR_INVALID)
        SetLayeredWindowAttributes(h, s.transparentColor, 255, LWA_COLORKEY);
}

HFONT Form::font() const {
    return font_ ? font_ : Window::font();
}

std::string Form::caption() const {
    return WindowText(hwnd_);
}

void Form::setCaption(const std::string &caption) {
    SetWindowTextA(hwnd_, caption.c_str());
}

void Form::show() {
    ShowWindow(hwnd_, SW_SHOW);
    UpdateWindow(hwnd_);
}

void Form::hide() {
    ShowWindow(hwnd_, SW_HIDE);
}

bool Form::visible() const {
    return hwnd_ && IsWindowVisible(hwnd_);
}

void Form::setSize(int width, int height) {
    SetWindowPos(hwnd_, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::close() {
    SendMessageA(hwnd_, WM_CLOSE, 0, 0);
}

// The windows a modal form disables: every shown and enabled top-level
// window of the program, its owner always, as the class library's modal
// forms do, so that nothing behind it takes the user's input whatever its
// owner is.
struct DisabledWindows {
    HWND modal;
    std::vector<HWND> windows;
};

static BOOL CALLBACK DisableWindow(HWND hwnd, LPARAM lp) {
    auto *disabled = reinterpret_cast<DisabledWindows *>(lp);
    if (hwnd != disabled->modal && IsWindowVisible(hwnd) && IsWindowEnabled(hwnd)) {
        EnableWindow(hwnd, FALSE);
        disabled->windows.push_back(hwnd);
    }
    return TRUE;
}

int Form::showModal() {
    modalResult_ = 0;
    ModalRequest req;
    req.kind = ModalKind::Form;
    req.caption = caption();
    req.form = this;
    req.escapeAnswer = IDCANCEL;
    ModalWindowOpen open;
    if (HasModalHook()) {
        modalResult_ = CallModalHook(req);
        return modalResult_;
    }
    DisabledWindows disabled{hwnd_, {}};
    HWND owner = GetWindow(hwnd_, GW_OWNER);
    if (owner && IsWindowEnabled(owner)) {
        EnableWindow(owner, FALSE);
        disabled.windows.push_back(owner);
    }
    EnumThreadWindows(GetCurrentThreadId(), DisableWindow, reinterpret_cast<LPARAM>(&disabled));
    modal_ = true;
    show();
    SetForegroundWindow(hwnd_);
    app().runModal(*this);
    modal_ = false;
    // Enable them before hiding, so that the owner gets the activation back.
    for (HWND h : disabled.windows) {
        if (IsWindow(h))
            EnableWindow(h, TRUE);
    }
    if (hwnd_)
        hide();
    return modalResult_;
}

static void Press(PressableControl *control) {
    if (control && control->hwnd() && IsWindowVisible(control->hwnd()))
        control->click();
}

void Form::pressDefault() {
    Press(defaultButton_);
}

void Form::pressCancel() {
    Press(cancelButton_);
}

static bool IsPushButton(HWND w) {
    char cls[16] = {};
    GetClassNameA(w, cls, sizeof cls);
    const LONG_PTR type = GetWindowLongPtrA(w, GWL_STYLE) & BS_TYPEMASK;
    return lstrcmpiA(cls, "Button") == 0 && (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON);
}

static bool HasDefaultStyle(HWND w) {
    return (GetWindowLongPtrA(w, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
}

// lp: the button that shows the border. Only windows whose style may read
// as a default button's are asked for their class: a form holds many.
static BOOL CALLBACK PlaceDefaultBorder(HWND w, LPARAM lp) {
    const HWND owner = reinterpret_cast<HWND>(lp);
    if (w == owner) {
        if (!HasDefaultStyle(w))
            SendMessageA(w, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    } else if (HasDefaultStyle(w) && IsPushButton(w)) {
        SendMessageA(w, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    }
    return TRUE;
}

void Form::showDefaultBorder(HWND focus) {
    HWND owner = nullptr;
    if (focus && IsPushButton(focus))
        owner = focus;
    else if (defaultButton_ && IsPushButton(defaultButton_->hwnd()))
        owner = defaultButton_->hwnd();
    EnumChildWindows(hwnd_, PlaceDefaultBorder, reinterpret_cast<LPARAM>(owner));
}

void Form::focusFirstControl() {
    if (HWND first = FirstTabStop(hwnd_))
        FocusAsTab(first);
    else
        SetFocus(hwnd_);
}

bool Form::restoreFocus() {
    HWND focus = GetFocus();
    if (focus && focus != hwnd_ && IsChild(hwnd_, focus) && CanTakeFocus(focus))
        return true;
    if (lastFocus_ && IsChild(hwnd_, lastFocus_) && CanTakeFocus(lastFocus_)) {
        SetFocus(lastFocus_);
        return true;
    }
    HWND first = FirstTabStop(hwnd_);
    if (!first)
        return false;
    FocusAsTab(first);
    return true;
}

void Form::addMessageHandler(UINT msg, MessageHandler handler) {
    handlers_.emplace_back(msg, std::move(handler));
}

void Form::doCreate() {
    realign();
    if (onCreate)
        app().guard(onCreate);
}

bool Form::closeQuery() {
    if (!onCloseQuery)
        return true;
    bool canClose = true;
    app().guard([&] { canClose = onCloseQuery(); });
    return canClose;
}

LRESULT Form::wndProc(UINT msg, WPARAM wp, LPARAM lp) {
    for (auto &h : handlers_) {
        LRESULT result = 0;
        if (h.first == msg && h.second(wp, lp, result))
            return result;
    }
    bool handled = false;
    LRESULT result = containerMessage(msg, wp, lp, handled);
    if (handled)
        return result;
    switch (msg) {
    case DM_GETDEFID:
        // The dialog keys ask which button Enter presses.
        if (defaultButton_ && defaultButton_->hwnd())
            return MAKELONG(GetDlgCtrlID(defaultButton_->hwnd()), DC_HASDEFID);
        return 0;
    case WM_COMMAND:
        // Enter and Escape, sent by the dialog keys without a control.
        if (lp == 0 && HIWORD(wp) == BN_CLICKED) {
            if (LOWORD(wp) == IDCANCEL)
                pressCancel();
            else if (LOWORD(wp) == IDOK)
                pressDefault();
            return 0;
        }
        break;
    case WM_ACTIVATE:
        // A plain window would take the focus itself on activation: the
        // keys would then reach no control at all.
        if (LOWORD(wp) == WA_INACTIVE) {
            HWND focus = GetFocus();
            if (focus && focus != hwnd_ && IsChild(hwnd_, focus))
                lastFocus_ = focus;
        } else if (!HIWORD(wp) && restoreFocus()) {
            return 0;
        }
        break;
    case WM_SETFOCUS:
        showDefaultBorder(hwnd_);
        break;
    case WM_SHOWWINDOW:
        if (wp && onShow)
            app().guard(onShow);
        break;
    case WM_QUERYENDSESSION:
        return closeQuery() ? TRUE : FALSE;
    case WM_ENDSESSION:
        // The session ends once every window has returned from this: the
        // program ends now, as its closing would, leaving any box or modal
        // form unanswered.
        if (wp && app().mainForm() == this)
            app().terminate();
        return 0;
    case WM_CLOSE:
        if (!closeQuery())
            return 0;
        if (modal_) {
            modalResult_ = IDCANCEL;
            return 0;
        }
        DestroyWindow(hwnd_);
        return 0;
    case WM_DESTROY:
        if (app().mainForm() == this)
            app().terminate();
        return 0;
    }
    return DefWindowProcA(hwnd_, msg, wp, lp);
}

Form *FormOfWindow(HWND hwnd) {
    return dynamic_cast<Form *>(Window::fromHwnd(hwnd));
}

LRESULT CALLBACK Form::FormProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    Form *form = reinterpret_cast<Form *>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (msg == WM_NCCREATE && !form) {
        form = static_cast<Form *>(reinterpret_cast<CREATESTRUCTA *>(lp)->lpCreateParams);
        form->attach(hwnd);
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    }
    if (!form)
        return DefWindowProcA(hwnd, msg, wp, lp);
    LRESULT result = 0;
    // Errors must not cross the system's frames: they end the handler and
    // show in the default error box, and the program goes on.
    try {
        result = form->wndProc(msg, wp, lp);
    } catch (const std::exception &e) {
        app().showException(e);
    } catch (...) {
        app().showException(std::string());
    }
    if (msg == WM_NCDESTROY) {
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
        form->detach();
    }
    return result;
}

} // namespace winui
