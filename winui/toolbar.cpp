#include "winui/toolbar.h"

#include "winui/imagelist.h"
#include "winui/textconv.h"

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
    if (ownImages_)
        ImageList_Destroy(ownImages_);
}

void ToolBar::create(Window &parent, const ToolBarSettings &s) {
    InitToolBarClass();
    settings_ = s;
    // Tooltips ask the bar for their text (TTN_GETDISPINFO): the buttons'
    // hints. No TBSTYLE_WRAPABLE: the buttons stay on one row.
    DWORD style = TBSTYLE_FLAT | TBSTYLE_TOOLTIPS | CCS_NODIVIDER | CCS_NORESIZE |
                  CCS_NOPARENTALIGN | CCS_TOP;
    if (!s.captionsBelow)
        style |= TBSTYLE_LIST;
    createWindow(parent, TOOLBARCLASSNAMEA, style, 0, {0, 0, 0, s.height}, s.align, true);
    SendMessageA(hwnd(), TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    HIMAGELIST images = s.images ? s.images->handle() : nullptr;
    if (!images) {
        ownImages_ = ImageList_Create(s.imageSize, s.imageSize, ILC_COLOR24 | ILC_MASK, 8, 8);
        images = ownImages_;
    }
    SendMessageA(hwnd(), TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images));
    SendMessageA(hwnd(), TB_SETBITMAPSIZE, 0, MAKELPARAM(s.imageSize, s.imageSize));
}

int ToolBar::buttonCount() const {
    return static_cast<int>(SendMessageA(hwnd(), TB_BUTTONCOUNT, 0, 0));
}

void ToolBar::addButton(ToolButton *button, const char *bitmap, int imageIndex, int width,
                        bool divider) {
    TBBUTTON tb{};
    tb.idCommand = button->id_;
    tb.fsState = TBSTATE_ENABLED;
    if (divider) {
        tb.fsStyle = BTNS_SEP;
        tb.iBitmap = 8; // the gap's width
    } else {
        tb.fsStyle = BTNS_BUTTON | BTNS_SHOWTEXT;
        tb.iBitmap = imageIndex >= 0 ? imageIndex : I_IMAGENONE;
        if (bitmap && ownImages_) {
            HBITMAP bmp = static_cast<HBITMAP>(LoadImageA(GetModuleHandleA(nullptr), bitmap,
                                                          IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
            if (bmp) {
                tb.iBitmap = ImageList_AddMasked(ownImages_, bmp, RGB(255, 0, 255));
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

ToolButton *ToolBar::button(int id) const {
    for (ToolButton *b : buttons_) {
        if (b->id() == id)
            return b;
    }
    return nullptr;
}

void ToolBar::handleCommand(WORD, WORD id) {
    ToolButton *b = button(id);
    if (!b)
        return;
    if (b->onClick)
        b->onClick();
    else if (Action *a = b->action())
        a->execute();
}

LRESULT ToolBar::controlMessage(UINT msg, WPARAM wp, LPARAM lp, bool &handled) {
    if (msg == WM_NOTIFY) {
        auto *hdr = reinterpret_cast<NMHDR *>(lp);
        if (hdr->code == TTN_GETDISPINFOA || hdr->code == TTN_GETDISPINFOW) {
            ToolButton *b = button(static_cast<int>(hdr->idFrom));
            tip_ = b ? b->hint() : std::string();
            // The text must outlive the call: the tooltip reads it afterwards.
            if (hdr->code == TTN_GETDISPINFOA) {
                auto *di = reinterpret_cast<NMTTDISPINFOA *>(lp);
                di->hinst = nullptr;
                di->lpszText = &tip_[0];
            } else {
                wideTip_ = AnsiToWide(tip_);
                auto *di = reinterpret_cast<NMTTDISPINFOW *>(lp);
                di->hinst = nullptr;
                di->lpszText = &wideTip_[0];
            }
            handled = true;
            return 0;
        }
    }
    return Control::controlMessage(msg, wp, lp, handled);
}

ToolButton::~ToolButton() {
    if (bar_)
        bar_->dropButton(this);
}

void ToolButton::create(ToolBar &bar, const ToolButtonSettings &s) {
    bar_ = &bar;
    id_ = NextControlId();
    bar.addButton(this, s.bitmap, s.imageIndex, s.width, s.divider);
    if (!s.divider)
        setCaption(s.caption);
}

void ToolButton::create(ToolBar &bar, Action &action, int width) {
    bar_ = &bar;
    id_ = NextControlId();
    bar.addButton(this, nullptr, action.imageIndex(), width, false);
    bindAction(&action);
}

void ToolButton::actionChanged() {
    if (!bar_)
        return;
    const Action *a = action();
    setCaption(a->caption());
    setImageIndex(a->imageIndex());
    setEnabled(a->enabled());
}

void ToolButton::setCaption(const std::string &caption) {
    TBBUTTONINFOA info{};
    info.cbSize = sizeof info;
    info.dwMask = TBIF_TEXT;
    std::string text = caption;
    info.pszText = &text[0];
    SendMessageA(bar_->hwnd(), TB_SETBUTTONINFOA, id_, reinterpret_cast<LPARAM>(&info));
}

void ToolButton::setImageIndex(int index) {
    TBBUTTONINFOA info{};
    info.cbSize = sizeof info;
    info.dwMask = TBIF_IMAGE;
    info.iImage = index >= 0 ? index : I_IMAGENONE;
    SendMessageA(bar_->hwnd(), TB_SETBUTTONINFOA, id_, reinterpret_cast<LPARAM>(&info));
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

int ToolButton::imageIndex() const {
    TBBUTTONINFOA info{};
    info.cbSize = sizeof info;
    info.dwMask = TBIF_IMAGE;
    SendMessageA(bar_->hwnd(), TB_GETBUTTONINFOA, id_, reinterpret_cast<LPARAM>(&info));
    return info.iImage;
}

std::string ToolButton::hint() const {
    const Action *a = action();
    return a ? a->hint() : std::string();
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
