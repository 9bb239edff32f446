#include "form.h"

#include "app.h"
#include "modal.h"

#include <algorithm>

namespace winui {

static HFONT FormFont() {
    // The system's 8-point sans-serif dialog font.
    static HFONT font;
    if (!font) {
        HDC dc = GetDC(nullptr);
        int height = -MulDiv(8, GetDeviceCaps(dc, LOGPIXELSY), 72);
        ReleaseDC(nullptr, dc);
        font = CreateFontA(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                           OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                           DEFAULT_PITCH | FF_SWISS, "MS Shell Dlg 2");
    }
    return font;
}

void Form::registerClass(const char *className, const char *icon) {
    HINSTANCE inst = GetModuleHandleA(nullptr);
    WNDCLASSEXA wc{};
    if (GetClassInfoExA(inst, className, &wc))
        return;
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = FormProc;
    wc.hInstance = inst;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = className;
    if (icon)
        wc.hIcon = LoadIconA(inst, icon);
    RegisterClassExA(&wc);
}

Form::~Form() {
    if (hwnd_ && IsWindow(hwnd_)) {
        SetWindowLongPtrA(hwnd_, GWLP_USERDATA, 0);
        DestroyWindow(hwnd_);
    }
}

void Form::create(const FormSettings &s) {
    registerClass(s.className, s.icon);
    int left = s.left;
    int top = s.top;
    HWND owner = s.owner ? s.owner->hwnd() : nullptr;
    RECT area{};
    if (s.position == Position::OwnerFormCenter && owner) {
        GetWindowRect(owner, &area);
    } else if (s.position != Position::Designed) {
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    }
    if (s.position != Position::Designed) {
        left = area.left + (area.right - area.left - s.width) / 2;
        top = area.top + (area.bottom - area.top - s.height) / 2;
    }
    DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
    if (!s.resizable)
        style &= ~(WS_THICKFRAME | WS_MAXIMIZEBOX);
    CreateWindowExA(0, s.className, s.caption.c_str(), style, left, top, s.width, s.height, owner,
                    nullptr, GetModuleHandleA(nullptr), this);
    // Creation goes through FormProc, which sets hwnd_.
}

HFONT Form::font() const {
    return FormFont();
}

std::string Form::caption() const {
    int n = GetWindowTextLengthA(hwnd_);
    std::string text(static_cast<size_t>(n) + 1, '\0');
    GetWindowTextA(hwnd_, &text[0], n + 1);
    text.resize(static_cast<size_t>(n));
    return text;
}

void Form::show() {
    ShowWindow(hwnd_, SW_SHOW);
    UpdateWindow(hwnd_);
}

void Form::hide() {
    ShowWindow(hwnd_, SW_HIDE);
}

void Form::close() {
    SendMessageA(hwnd_, WM_CLOSE, 0, 0);
}

int Form::showModal() {
    modalResult_ = 0;
    ModalRequest req;
    req.kind = ModalKind::Form;
    req.caption = caption();
    req.form = this;
    req.escapeAnswer = IDCANCEL;
    if (HasModalHook()) {
        modalResult_ = CallModalHook(req);
        return modalResult_;
    }
    HWND owner = GetWindow(hwnd_, GW_OWNER);
    if (owner)
        EnableWindow(owner, FALSE);
    modal_ = true;
    show();
    SetForegroundWindow(hwnd_);
    app().runModal(*this);
    modal_ = false;
    // Enable the owner before hiding, so that it gets the activation back.
    if (owner)
        EnableWindow(owner, TRUE);
    if (hwnd_)
        hide();
    return modalResult_;
}

void Form::addControl(Control *control) {
    controls_.push_back(control);
}

void Form::removeControl(Control *control) {
    controls_.erase(std::remove(controls_.begin(), controls_.end(), control), controls_.end());
}

void Form::realign() {
    if (!hwnd_)
        return;
    RECT client{};
    GetClientRect(hwnd_, &client);
    int top = client.top;
    for (Control *c : controls_) {
        if (c->align() != Align::Top || !c->visible())
            continue;
        int h = c->bounds().height;
        c->setBounds({0, top, client.right, h});
        top += h;
    }
    for (Control *c : controls_) {
        if (c->align() == Align::Client && c->visible())
            c->setBounds(
                {0, top, client.right, std::max(0, static_cast<int>(client.bottom) - top)});
    }
}

void Form::doCreate() {
    realign();
    if (onCreate)
        app().guard(onCreate);
}

LRESULT Form::wndProc(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_COMMAND:
        if (Control *c = Control::fromHwnd(reinterpret_cast<HWND>(lp))) {
            c->handleCommand(HIWORD(wp), LOWORD(wp));
            return 0;
        }
        break;
    case WM_NOTIFY: {
        NMHDR *hdr = reinterpret_cast<NMHDR *>(lp);
        if (Control *c = Control::fromHwnd(hdr->hwndFrom))
            return c->handleNotify(hdr);
        break;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
        if (Control *c = Control::fromHwnd(reinterpret_cast<HWND>(lp))) {
            if (HBRUSH brush = c->handleCtlColor(reinterpret_cast<HDC>(wp)))
                return reinterpret_cast<LRESULT>(brush);
        }
        break;
    case WM_SIZE:
        realign();
        return 0;
    case WM_CLOSE:
        if (modal_) {
            modalResult_ = IDCANCEL;
            return 0;
        }
        DestroyWindow(hwnd_);
        return 0;
    case WM_DESTROY:
        if (app().mainForm() == this)
            PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(hwnd_, msg, wp, lp);
}

LRESULT CALLBACK Form::FormProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    Form *form = reinterpret_cast<Form *>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (msg == WM_NCCREATE && !form) {
        form = static_cast<Form *>(reinterpret_cast<CREATESTRUCTA *>(lp)->lpCreateParams);
        form->hwnd_ = hwnd;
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
        form->hwnd_ = nullptr;
    }
    return result;
}

} // namespace winui
