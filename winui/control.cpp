#include "winui/control.h"

#include "winui/app.h"
#include "winui/error.h"
#include "winui/focus.h"
#include "winui/form.h"

#include <commctrl.h>

#include <algorithm>

namespace winui {

int NextControlId() {
    static int next = 1000;
    return next++;
}

Control::~Control() {
    if (parent_)
        parent_->removeChild(this);
    HWND h = hwnd_;
    if (h && IsWindow(h)) {
        RemoveWindowSubclass(h, SubclassProc, 0);
        detach();
        DestroyWindow(h);
    }
}

void Control::createWindow(Window &parent, const char *windowClass, DWORD style, DWORD exStyle,
                           const Bounds &b, Align align, bool visible) {
    style |= WS_CHILD | WS_CLIPSIBLINGS;
    if (visible)
        style |= WS_VISIBLE;
    HWND h = CreateWindowExA(exStyle, windowClass, "", style, b.left, b.top, b.width, b.height,
                             parent.hwnd(),
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(NextControlId())),
                             GetModuleHandleA(nullptr), nullptr);
    if (!h)
        throw Error(std::string("Cannot create a window of class ") + windowClass);
    attach(h);
    SetWindowSubclass(h, SubclassProc, 0, reinterpret_cast<DWORD_PTR>(this));
    SendMessageA(h, WM_SETFONT, reinterpret_cast<WPARAM>(parent.font()), FALSE);
    parent_ = &parent;
    align_ = align;
    parent.addChild(this);
}

Control *Control::fromHwnd(HWND hwnd) {
    return dynamic_cast<Control *>(Window::fromHwnd(hwnd));
}

Form *Control::form() const {
    for (Window *w = parent_; w;) {
        if (Form *f = dynamic_cast<Form *>(w))
            return f;
        Control *c = dynamic_cast<Control *>(w);
        w = c ? c->parent_ : nullptr;
    }
    return nullptr;
}

HFONT Control::font() const {
    return parent_ ? parent_->font() : Window::font();
}

bool Control::visible() const {
    return hwnd_ && (GetWindowLongPtrA(hwnd_, GWL_STYLE) & WS_VISIBLE) != 0;
}

// A control disabled while it has the focus, and where the focus went;
// kept until the message being handled is done. A control disabled for a
// moment (a button whose own click disables it while it works) takes the
// focus back when enabled again within that time.
static HWND passedFrom = nullptr;
static HWND passedTo = nullptr;

// A control that goes out of use passes the focus on to the next control
// in tab order: hidden, the focus would fall to its container; disabled,
// to no window at all, and the keys would reach nothing.
static void PassFocusOn(HWND control, bool disabled) {
    if (!HoldsFocus(control))
        return;
    HWND root = GetAncestor(control, GA_ROOT);
    HWND next = NextTabStop(root, control, false);
    if (next && next != control && !IsChild(control, next))
        FocusAsTab(next);
    else
        SetFocus(root);
    if (disabled) {
        passedFrom = control;
        passedTo = GetFocus();
        app().post([] { passedFrom = passedTo = nullptr; });
    }
}

void Control::setVisible(bool visible) {
    if (!visible)
        PassFocusOn(hwnd_, false);
    ShowWindow(hwnd_, visible ? SW_SHOW : SW_HIDE);
    if (parent_ && align_ != Align::None)
        parent_->realign();
}

bool Control::enabled() const {
    return hwnd_ && IsWindowEnabled(hwnd_);
}

void Control::setEnabled(bool enabled) {
    if (!enabled)
        PassFocusOn(hwnd_, true);
    EnableWindow(hwnd_, enabled);
    if (enabled && passedFrom == hwnd_) {
        if (GetFocus() == passedTo)
            SetFocus(hwnd_);
        passedFrom = passedTo = nullptr;
    }
}

Bounds Control::bounds() const {
    RECT r{};
    GetWindowRect(hwnd_, &r);
    MapWindowPoints(nullptr, GetParent(hwnd_), reinterpret_cast<POINT *>(&r), 2);
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

void Control::setBounds(const Bounds &b) {
    MoveWindow(hwnd_, b.left, b.top, std::max(b.width, minWidth_), std::max(b.height, minHeight_),
               TRUE);
}

void Control::setMinSize(int width, int height) {
    minWidth_ = width;
    minHeight_ = height;
}

void Control::setFocus() {
    SetFocus(hwnd_);
}

bool Control::focused() const {
    HWND f = GetFocus();
    return f && (f == hwnd_ || IsChild(hwnd_, f));
}

void Control::handleCommand(WORD, WORD) {}

LRESULT Control::handleNotify(NMHDR *) {
    return 0;
}

HBRUSH Control::handleCtlColor(HDC) {
    return nullptr;
}

bool Control::handleDrawItem(DRAWITEMSTRUCT *) {
    return false;
}

LRESULT Control::controlMessage(UINT msg, WPARAM wp, LPARAM lp, bool &handled) {
    switch (msg) {
    case WM_GETDLGCODE:
        // The swallowed Enter must reach the control, not the default button.
        if (keyFilter_ == KeyFilter::NoReturn && lp) {
            const MSG *m = reinterpret_cast<const MSG *>(lp);
            if ((m->message == WM_KEYDOWN || m->message == WM_CHAR) && m->wParam == VK_RETURN) {
                handled = true;
                return defaultMessage(msg, wp, lp) | DLGC_WANTMESSAGE;
            }
        }
        break;
    case WM_KEYDOWN:
        if (keyFilter_ == KeyFilter::NoReturn && wp == VK_RETURN) {
            handled = true;
            return 0;
        }
        break;
    case WM_CHAR: {
        char key = static_cast<char>(wp);
        if (keyFilter_ == KeyFilter::DigitsOnly && key != '\b' && (key < '0' || key > '9'))
            key = 0;
        if (keyFilter_ == KeyFilter::NoReturn && (key == '\r' || key == '\n'))
            key = 0;
        if (key && onKeyPress)
            onKeyPress(key);
        if (!key) {
            handled = true;
            return 0;
        }
        wp = static_cast<unsigned char>(key);
        handled = true;
        return defaultMessage(msg, wp, lp);
    }
    }
    return 0;
}

LRESULT Control::defaultMessage(UINT msg, WPARAM wp, LPARAM lp) {
    return DefSubclassProc(hwnd_, msg, wp, lp);
}

LRESULT CALLBACK Control::SubclassProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR,
                                       DWORD_PTR data) {
    Control *self = reinterpret_cast<Control *>(data);
    if (msg == WM_NCDESTROY) {
        RemoveWindowSubclass(hwnd, SubclassProc, 0);
        if (self->hwnd_ == hwnd)
            self->detach();
        return DefSubclassProc(hwnd, msg, wp, lp);
    }
    // Only a form closes: a control or container (a panel, a page, a frame)
    // that took WM_CLOSE as a top-level window does would destroy itself and
    // leave a hole in its form.
    if (msg == WM_CLOSE)
        return 0;
    if (msg == WM_SETFOCUS)
        if (Form *f = self->form())
            f->showDefaultBorder(hwnd);
    bool handled = false;
    LRESULT result = 0;
    // Errors must not cross the system's frames: they end the handler and
    // show in the default error box.
    try {
        result = self->controlMessage(msg, wp, lp, handled);
        // A control may hold controls of its own (a panel, a page, a
        // frame): their notifications come here.
        if (!handled)
            result = self->containerMessage(msg, wp, lp, handled);
    } catch (const std::exception &e) {
        app().showException(e);
        handled = true;
    } catch (...) {
        app().showException(std::string());
        handled = true;
    }
    return handled ? result : DefSubclassProc(hwnd, msg, wp, lp);
}

} // namespace winui
