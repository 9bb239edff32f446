#include "control.h"

#include "form.h"

namespace winui {

static const char ControlProp[] = "winui.control";

int NextControlId() {
    static int next = 1000;
    return next++;
}

Control::~Control() {
    if (parent_)
        parent_->removeControl(this);
    if (hwnd_ && IsWindow(hwnd_)) {
        RemovePropA(hwnd_, ControlProp);
        DestroyWindow(hwnd_);
    }
}

void Control::createWindow(Form &parent, const char *windowClass, DWORD style, DWORD exStyle,
                           const Bounds &b, Align align, bool visible) {
    style |= WS_CHILD | WS_CLIPSIBLINGS;
    if (visible)
        style |= WS_VISIBLE;
    hwnd_ = CreateWindowExA(exStyle, windowClass, "", style, b.left, b.top, b.width, b.height,
                            parent.hwnd(),
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(NextControlId())),
                            GetModuleHandleA(nullptr), nullptr);
    SetPropA(hwnd_, ControlProp, this);
    SendMessageA(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(parent.font()), FALSE);
    parent_ = &parent;
    align_ = align;
    parent.addControl(this);
}

Control *Control::fromHwnd(HWND hwnd) {
    return hwnd ? static_cast<Control *>(GetPropA(hwnd, ControlProp)) : nullptr;
}

bool Control::visible() const {
    return hwnd_ && (GetWindowLongPtrA(hwnd_, GWL_STYLE) & WS_VISIBLE) != 0;
}

void Control::setVisible(bool visible) {
    ShowWindow(hwnd_, visible ? SW_SHOW : SW_HIDE);
    if (parent_)
        parent_->realign();
}

bool Control::enabled() const {
    return hwnd_ && IsWindowEnabled(hwnd_);
}

void Control::setEnabled(bool enabled) {
    EnableWindow(hwnd_, enabled);
}

Bounds Control::bounds() const {
    RECT r{};
    GetWindowRect(hwnd_, &r);
    MapWindowPoints(nullptr, GetParent(hwnd_), reinterpret_cast<POINT *>(&r), 2);
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

void Control::setBounds(const Bounds &b) {
    MoveWindow(hwnd_, b.left, b.top, b.width, b.height, TRUE);
}

void Control::handleCommand(WORD, WORD) {}

LRESULT Control::handleNotify(NMHDR *) {
    return 0;
}

HBRUSH Control::handleCtlColor(HDC) {
    return nullptr;
}

} // namespace winui
