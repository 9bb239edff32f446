#include "toolbar.h"

#include <commctrl.h>

#include <algorithm>

namespace winui {

static void InitToolBarClass() {
    static bool done;
    if (done)
        return;
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_BAR_CLASSES};
    InitCommonControlsEx(&icc);
    done = true;
}

ToolBar::~ToolBar() {
    for (ToolButton *b : buttons_)
        b->bar_ = nullptr;
    if (images_)
        ImageList_Destroy(images_);
}

void ToolBar::create(Window &parent, const ToolBarSettings &s) {
    InitToolBarClass();
    settings_ = s;
    DWORD style =
        TBSTYLE_FLAT | TBSTYLE_LIST | CCS_NODIVIDER | CCS_NORESIZE | CCS_NOPARENTALIGN | CCS_TOP;
    createWindow(parent, TOOLBARCLASSNAMEA, style, 0, {0, 0, 0, s.height}, s.align, true);
    SendMessageA(hwnd(), TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    images_ = ImageList_Create(s.imageSize, s.imageSize, ILC_COLOR24 | ILC_MASK, 8, 8);
    SendMessageA(hwnd(), TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images_));
    SendMessageA(hwnd(), TB_SETBITMAPSIZE, 0, MAKELPARAM(s.imageSize, s.imageSize));
}

int ToolBar::buttonCount() const {
    return static_cast<int>(SendMessageA(hwnd(), TB_BUTTONCOUNT, 0, 0));
}

void ToolBar::addButton(ToolButton *button, const char *bitmap, int width, bool divider) {
    TBBUTTON tb{};
    tb.idCommand = button->id_;
    tb.fsState = TBSTATE_ENABLED;
    if (divider) {
        tb.fsStyle = BTNS_SEP;
        tb.iBitmap = 8; // the gap's width
    } else {
        tb.fsStyle = BTNS_BUTTON | BTNS_SHOWTEXT;
        tb.iBitmap = I_IMAGENONE;
        if (bitmap) {
            HBITMAP bmp = static_cast<HBITMAP>(LoadImageA(GetModuleHandleA(nullptr), bitmap,
                                                          IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
            if (bmp) {
                tb.iBitmap = ImageList_AddMasked(images_, bmp, RGB(255, 0, 255));
                DeleteObject(bmp);
            }
        }
    }
    SendMessageA(hwnd(), TB_ADDBUTTONSA, 1, reinterpret_cast<LPARAM>(&tb));
    if (!divider) {
        TBBUTTONINFOA info{};
        info.cbSize = sizeof info;
        info.dwMask = TBIF_SIZE;
        info.cx = static_cast<WORD>(width);
        SendMessageA(hwnd(), TB_SETBUTTONINFOA, button->id_, reinterpret_cast<LPARAM>(&info));
        SendMessageA(hwnd(), TB_SETBUTTONSIZE, 0, MAKELPARAM(width, settings_.buttonHeight));
    }
    buttons_.push_back(button);
}

void ToolBar::dropButton(ToolButton *button) {
    buttons_.erase(std::remove(buttons_.begin(), buttons_.end(), button), buttons_.end());
}

void ToolBar::handleCommand(WORD, WORD id) {
    for (ToolButton *b : buttons_) {
        if (b->id() == id && b->onClick) {
            b->onClick();
            return;
        }
    }
}

ToolButton::~ToolButton() {
    if (bar_)
        bar_->dropButton(this);
}

void ToolButton::create(ToolBar &bar, const ToolButtonSettings &s) {
    bar_ = &bar;
    id_ = NextControlId();
    bar.addButton(this, s.bitmap, s.width, s.divider);
    if (!s.divider) {
        TBBUTTONINFOA info{};
        info.cbSize = sizeof info;
        info.dwMask = TBIF_TEXT;
        std::string text = s.caption;
        info.pszText = &text[0];
        SendMessageA(bar.hwnd(), TB_SETBUTTONINFOA, id_, reinterpret_cast<LPARAM>(&info));
    }
}

std::string ToolButton::caption() const {
    char buf[256] = {};
    TBBUTTONINFOA info{};
    info.cbSize = sizeof info;
    info.dwMask = TBIF_TEXT;
    info.pszText = buf;
    info.cchText = sizeof buf;
    SendMessageA(bar_->hwnd(), TB_GETBUTTONINFOA, id_, reinterpret_cast<LPARAM>(&info));
    return buf;
}

bool ToolButton::enabled() const {
    return SendMessageA(bar_->hwnd(), TB_ISBUTTONENABLED, id_, 0) != 0;
}

void ToolButton::setEnabled(bool enabled) {
    SendMessageA(bar_->hwnd(), TB_ENABLEBUTTON, id_, MAKELPARAM(enabled ? TRUE : FALSE, 0));
}

void ToolButton::click() {
    if (!enabled())
        return;
    SendMessageA(GetParent(bar_->hwnd()), WM_COMMAND, MAKEWPARAM(id_, BN_CLICKED),
                 reinterpret_cast<LPARAM>(bar_->hwnd()));
}

RECT ToolButton::rect() const {
    RECT r{};
    SendMessageA(bar_->hwnd(), TB_GETRECT, id_, reinterpret_cast<LPARAM>(&r));
    return r;
}

} // namespace winui
