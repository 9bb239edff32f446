#include "winui/trayicon.h"

#include "winui/app.h"
#include "winui/form.h"
#include "winui/imagelist.h"
#include "winui/menu.h"
#include "winui/windowclass.h"

#include <shellapi.h>

namespace winui {

static const char TrayClass[] = "TTrayIconWindow";

// Sent to every top-level window when the shell's task bar is (re)created.
static UINT TaskbarCreatedMessage() {
    static const UINT message = RegisterWindowMessageA("TaskbarCreated");
    return message;
}

TrayIcon::~TrayIcon() {
    if (self_)
        *self_ = nullptr;
    remove();
    if (hwnd_) {
        SetWindowLongPtrA(hwnd_, GWLP_USERDATA, 0);
        DestroyWindow(hwnd_);
    }
    if (icon_)
        DestroyIcon(icon_);
}

void TrayIcon::create(Form &form, const TrayIconSettings &s) {
    form_ = &form;
    menu_ = s.popupMenu;
    HINSTANCE inst = GetModuleHandleA(nullptr);
    WindowClassSettings c;
    c.name = TrayClass;
    c.proc = TrayProc;
    RegisterWindowClass(c);
    // A hidden top-level window, not a message-only one: the shell's
    // broadcast reaches it, and it can take the foreground for the menu.
    hwnd_ = CreateWindowExA(WS_EX_TOOLWINDOW, TrayClass, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                            inst, nullptr);
    SetWindowLongPtrA(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    if (s.icons && s.iconIndex >= 0 && s.iconIndex < s.icons->count())
        icon_ = s.icons->icon(s.iconIndex);
    else if (s.iconResource)
        icon_ = static_cast<HICON>(LoadImageA(inst, s.iconResource, IMAGE_ICON,
                                              GetSystemMetrics(SM_CXSMICON),
                                              GetSystemMetrics(SM_CYSMICON), 0));
    if (s.hideOnStartup)
        app().setShowMainForm(false);

    self_ = std::make_shared<TrayIcon *>(this);
    std::shared_ptr<TrayIcon *> self = self_;
    // The minimise button hides the form instead; a minimise by other means
    // (ShowWindow) hides the minimised form.
    form.addMessageHandler(WM_SYSCOMMAND, [self](WPARAM wp, LPARAM, LRESULT &result) {
        if (!*self || (wp & 0xFFF0) != SC_MINIMIZE)
            return false;
        (*self)->minimize();
        result = 0;
        return true;
    });
    form.addMessageHandler(WM_SIZE, [self](WPARAM wp, LPARAM, LRESULT &) {
        if (*self && wp == SIZE_MINIMIZED)
            (*self)->minimize();
        return false;
    });
    add();
}

bool TrayIcon::notify(DWORD message) {
    NOTIFYICONDATAA nid{};
    nid.cbSize = sizeof nid;
    nid.hWnd = hwnd_;
    nid.uID = id();
    nid.uFlags = NIF_MESSAGE | NIF_ICON;
    nid.uCallbackMessage = CallbackMessage;
    nid.hIcon = icon_;
    return Shell_NotifyIconA(message, &nid) != FALSE;
}

void TrayIcon::add() {
    added_ = true;
    if (!notify(NIM_ADD))
        notify(NIM_MODIFY);
}

void TrayIcon::remove() {
    if (!added_)
        return;
    added_ = false;
    notify(NIM_DELETE);
}

void TrayIcon::minimize() {
    if (form_ && form_->hwnd())
        form_->hide();
}

void TrayIcon::restore() {
    HWND h = form_ ? form_->hwnd() : nullptr;
    if (!h)
        return;
    // SW_RESTORE shows a hidden minimised window too; showing it first would
    // report it minimised again and hide it.
    if (IsIconic(h))
        ShowWindow(h, SW_RESTORE);
    else if (!IsWindowVisible(h))
        form_->show();
    SetForegroundWindow(h);
}

void TrayIcon::openMenu() {
    if (!menu_)
        return;
    POINT pt{};
    GetCursorPos(&pt);
    // Without the foreground the menu would not close when the user clicks
    // elsewhere; WM_NULL lets the next click after it work.
    SetForegroundWindow(hwnd_);
    // The menu's loop runs timers and posted calls, which may let the icon
    // go: then the menu went with its window and its choice counts no more.
    std::shared_ptr<TrayIcon *> self = self_;
    MenuItem *item = menu_->track(pt, hwnd_);
    if (!*self)
        return;
    PostMessageA(hwnd_, WM_NULL, 0, 0);
    if (item)
        item->click();
}

bool TrayIcon::showModalWindow() {
    HWND h = form_ ? form_->hwnd() : nullptr;
    if (!h || IsWindowEnabled(h))
        return false;
    SetForegroundWindow(GetLastActivePopup(h));
    return true;
}

LRESULT TrayIcon::trayMessage(UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == CallbackMessage) {
        // While a modal window (a dialog, a message box) keeps the form
        // disabled, the icon only brings that window to the front: no menu
        // item may act behind it.
        const UINT mouse = LOWORD(lp);
        if ((mouse == WM_LBUTTONDBLCLK || mouse == WM_RBUTTONUP) && showModalWindow())
            return 0;
        switch (mouse) {
        case WM_LBUTTONDBLCLK:
            restore();
            break;
        case WM_RBUTTONUP:
            openMenu();
            break;
        }
        return 0;
    }
    if (msg == TaskbarCreatedMessage()) {
        // The new task bar knows no icons.
        if (added_)
            notify(NIM_ADD);
        return 0;
    }
    return DefWindowProcA(hwnd_, msg, wp, lp);
}

LRESULT CALLBACK TrayIcon::TrayProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    auto *self = reinterpret_cast<TrayIcon *>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (!self)
        return DefWindowProcA(hwnd, msg, wp, lp);
    LRESULT result = 0;
    app().guard([&] { result = self->trayMessage(msg, wp, lp); });
    return result;
}

} // namespace winui
