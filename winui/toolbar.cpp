/*
 * Wraps the common tool bar control. ToolBar::create sets the style and the image list. Each
 * ToolButton::create adds one button through addButton, which also keeps a pointer in buttons_ in
 * the control's order. Clicks come back as WM_COMMAND to handleCommand, found by button id. A
 * tab-stop bar runs keys through keyMessage, which moves marked_ and the hot item, and
 * handleNotify draws the focus rectangle there. Bar and buttons unhook each other when either is
 * destroyed.
 */
#include "winui/toolbar.h"

#include "winui/imagelist.h"
#include "winui/textconv.h"

#include <commctrl.h>

#include <algorithm>

namespace winui {

// The static flag is set only after InitCommonControlsEx, which must run before the first bar
// window is created.
static void InitToolBarClass() {
    static bool done;
    if (done)
        return;
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_BAR_CLASSES};
    InitCommonControlsEx(&icc);
    done = true;
}

// Buttons may outlive the bar; clearing bar_ keeps their destructors from calling dropButton on a
// freed bar. Only a list the bar made itself is destroyed here.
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
    // TBSTYLE_LIST puts each caption to the right of its picture; without it captions go under.
    if (!s.captionsBelow)
        style |= TBSTYLE_LIST;
    if (s.tabStop)
        style |= WS_TABSTOP;
    createWindow(parent, TOOLBARCLASSNAMEA, style, 0, {0, 0, 0, s.height}, s.align, true);
    // The control must know the TBBUTTON size before any TB_ADDBUTTONS arrives.
    SendMessageA(hwnd(), TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    // Wine keeps the caption a few pixels inside the button on either side
    // and cuts it with "..." there: "New Task" in 53 pixels showed as
    // "New Ta...". Captions are drawn whole, over the button's full width.
    SendMessageA(hwnd(), TB_SETDRAWTEXTFLAGS, DT_END_ELLIPSIS | DT_NOCLIP, DT_NOCLIP);
    HIMAGELIST images = s.images ? s.images->handle() : nullptr;
    // With no list given, the bar makes its own masked list of imageSize squares, growing 8 at a
    // time. addButton fills it from bitmap resources.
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
        // For a separator the control reads iBitmap as its width in pixels.
        tb.iBitmap = 8; // the gap's width
    } else {
        tb.fsStyle = BTNS_BUTTON | BTNS_SHOWTEXT;
        tb.iBitmap = imageIndex >= 0 ? imageIndex : I_IMAGENONE;
        // A bitmap resource is loaded only into the bar's own list; with a list from the settings,
        // imageIndex stands. Magenta pixels turn transparent. The list keeps its own copy, so the
        // bitmap is deleted at once.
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
        // The bar's button size is set again from each added button's width and the settings'
        // buttonHeight.
        SendMessageA(hwnd(), TB_SETBUTTONSIZE, 0, MAKELPARAM(width, settings_.buttonHeight));
    }
    // Dividers are kept here too, so indexes into buttons_ follow the bar's order.
    buttons_.push_back(button);
}

void ToolBar::dropButton(ToolButton *button) {
    buttons_.erase(std::remove(buttons_.begin(), buttons_.end(), button), buttons_.end());
    // Removal shifts the indexes, so the mark is dropped. The next focus or arrow key picks a
    // button anew.
    marked_ = -1;
}

ToolButton *ToolBar::button(int id) const {
    for (ToolButton *b : buttons_) {
        if (b->id() == id)
            return b;
    }
    return nullptr;
}

// A marked divider, or a button disabled since it was marked, gives nullptr, so Enter then presses
// nothing.
ToolButton *ToolBar::markedButton() const {
    if (marked_ < 0 || marked_ >= static_cast<int>(buttons_.size()))
        return nullptr;
    ToolButton *b = buttons_[marked_];
    return !b->divider_ && b->enabled() ? b : nullptr;
}

ToolButton *ToolBar::enabledButton(int from, int step) const {
    const int n = static_cast<int>(buttons_.size());
    for (int k = 1; k <= n; ++k) {
        // The double modulo keeps negative values in range. With n = 4, from = 0 and step = -1:
        // (-1 % 4 + 4) % 4 = 3, the last button. Since k runs to n, each index is tried once, the
        // starting one last.
        int i = ((from + step * k) % n + n) % n;
        if (!buttons_[i]->divider_ && buttons_[i]->enabled())
            return buttons_[i];
    }
    return nullptr;
}

void ToolBar::mark(ToolButton *b) {
    auto at = std::find(buttons_.begin(), buttons_.end(), b);
    // An unknown button or nullptr clears the mark.
    marked_ = at == buttons_.end() ? -1 : static_cast<int>(at - buttons_.begin());
    // The hot button shows raised in a flat bar; the focus rectangle is
    // drawn on it too (handleNotify), since the mouse may take the hot look
    // away while the keys still press this button.
    WPARAM index = b ? SendMessageA(hwnd(), TB_COMMANDTOINDEX, b->id(), 0) : -1;
    SendMessageA(hwnd(), TB_SETHOTITEM, index, 0);
    // Repaints so that the focus rectangle drawn in handleNotify moves with the mark.
    InvalidateRect(hwnd(), nullptr, TRUE);
}

// True when the message is consumed, with its answer in result. False lets normal handling go on,
// as WM_KILLFOCUS needs.
bool ToolBar::keyMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT &result) {
    const int n = static_cast<int>(buttons_.size());
    switch (msg) {
    case WM_GETDLGCODE: {
        // The arrows are the bar's; Enter presses the marked button rather
        // than the form's default one.
        result = DLGC_WANTARROWS;
        const MSG *m = reinterpret_cast<const MSG *>(lp);
        // lp may be null, so it is checked before it is read.
        if (m && (m->message == WM_KEYDOWN || m->message == WM_CHAR) && m->wParam == VK_RETURN)
            result |= DLGC_WANTMESSAGE;
        return true;
    }
    case WM_SETFOCUS: {
        // The bar itself makes its first button hot as it takes the focus
        // (under Wine): marked after that, the hot look stays on the button
        // the keys press, as when the focus comes back after a box.
        result = defaultMessage(msg, wp, lp);
        ToolButton *b = markedButton();
        mark(b ? b : enabledButton(-1, 1));
        return true;
    }
    case WM_KILLFOCUS:
        SendMessageA(hwnd(), TB_SETHOTITEM, static_cast<WPARAM>(-1), 0);
        InvalidateRect(hwnd(), nullptr, TRUE);
        return false;
    case WM_KEYDOWN:
        switch (wp) {
        case VK_LEFT:
        case VK_UP:
            // With nothing marked, starting from n makes step -1 land on the last enabled button.
            mark(enabledButton(marked_ >= 0 ? marked_ : n, -1));
            return true;
        case VK_RIGHT:
        case VK_DOWN:
            // With marked_ at -1, step 1 starts at index 0.
            mark(enabledButton(marked_, 1));
            return true;
        case VK_HOME:
            mark(enabledButton(-1, 1));
            return true;
        case VK_END:
            mark(enabledButton(n, -1));
            return true;
        case VK_RETURN:
        case VK_SPACE:
            // Once per press, not again while the key repeats.
            if (!(lp & 0x40000000))
                if (ToolButton *b = markedButton())
                    b->click();
            return true;
        }
        break;
    }
    return false;
}

LRESULT ToolBar::handleNotify(NMHDR *hdr) {
    // A bar that is no tab stop never has a mark, so the control draws everything itself.
    if (hdr->code != NM_CUSTOMDRAW || !settings_.tabStop)
        return CDRF_DODEFAULT;
    auto *cd = reinterpret_cast<NMTBCUSTOMDRAW *>(hdr);
    switch (cd->nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
        return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT: {
        ToolButton *b = focused() ? markedButton() : nullptr;
        // dwItemSpec holds the button's command id. Only the marked button asks for a post-paint
        // call, and only while the bar has the focus.
        return b && static_cast<int>(cd->nmcd.dwItemSpec) == b->id() ? CDRF_NOTIFYPOSTPAINT
                                                                     : CDRF_DODEFAULT;
    }
    case CDDS_ITEMPOSTPAINT: {
        RECT r = cd->nmcd.rc;
        // The rectangle sits 3 pixels inside each edge: a 53-pixel button gets one 47 wide.
        InflateRect(&r, -3, -3);
        DrawFocusRect(cd->nmcd.hdc, &r);
        break;
    }
    }
    return CDRF_DODEFAULT;
}

void ToolBar::handleCommand(WORD, WORD id) {
    ToolButton *b = button(id);
    if (!b)
        return;
    // onClick wins over the action. Ids of removed buttons are ignored.
    if (b->onClick)
        b->onClick();
    else if (Action *a = b->action())
        a->execute();
}

LRESULT ToolBar::controlMessage(UINT msg, WPARAM wp, LPARAM lp, bool &handled) {
    // Keys go through only for tab-stop bars with buttons. The emptiness check also keeps
    // enabledButton from taking a modulo by zero.
    if (settings_.tabStop && !buttons_.empty()) {
        LRESULT result = 0;
        if (keyMessage(msg, wp, lp, result)) {
            handled = true;
            return result;
        }
    }
    if (msg == WM_NOTIFY) {
        auto *hdr = reinterpret_cast<NMHDR *>(lp);
        // Either request may arrive, depending on the tooltip's character set; both are answered
        // from the same ANSI hint.
        if (hdr->code == TTN_GETDISPINFOA || hdr->code == TTN_GETDISPINFOW) {
            ToolButton *b = button(static_cast<int>(hdr->idFrom));
            tip_ = b ? b->hint() : std::string();
            // The text must outlive the call: the tooltip reads it afterwards.
            if (hdr->code == TTN_GETDISPINFOA) {
                auto *di = reinterpret_cast<NMTTDISPINFOA *>(lp);
                di->hinst = nullptr;
                di->lpszText = &tip_[0];
            } else {
                // The UTF-16 copy lives in a member for the same reason tip_ does.
                wideTip_ = AnsiToWide(tip_);
                auto *di = reinterpret_cast<NMTTDISPINFOW *>(lp);
                di->hinst = nullptr;
                di->lpszText = &wideTip_[0];
            }
            handled = true;
            return 0;
        }
    }
    // Every other message goes on to Control's handling.
    return Control::controlMessage(msg, wp, lp, handled);
}

ToolButton::~ToolButton() {
    // bar_ is null when the bar went first, so nothing is dropped from a freed bar.
    if (bar_)
        bar_->dropButton(this);
}

void ToolButton::create(ToolBar &bar, const ToolButtonSettings &s) {
    // bar_ and id_ are set before addButton, which reads the id as the button's command id.
    bar_ = &bar;
    id_ = NextControlId();
    divider_ = s.divider;
    bar.addButton(this, s.bitmap, s.imageIndex, s.width, s.divider);
    // Dividers keep no caption.
    if (!s.divider)
        setCaption(s.caption);
}

void ToolButton::create(ToolBar &bar, Action &action, int width) {
    // bar_ and id_ are set before bindAction because actionChanged returns early while bar_ is
    // null, and otherwise sends messages with id_.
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
    // pszText is a non-const pointer, so a local copy is handed over instead of the caller's
    // string.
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
    // cchText counts the terminating NUL, so captions longer than 255 characters come back cut.
    info.cchText = sizeof buf;
    SendMessageA(bar_->hwnd(), TB_GETBUTTONINFOA, id_, reinterpret_cast<LPARAM>(&info));
    return buf;
}

int ToolButton::imageIndex() const {
    TBBUTTONINFOA info{};
    info.cbSize = sizeof info;
    info.dwMask = TBIF_IMAGE;
    SendMessageA(bar_->hwnd(), TB_GETBUTTONINFOA, id_, reinterpret_cast<LPARAM>(&info));
    // A button without a picture reports I_IMAGENONE, not the -1 that setImageIndex accepts.
    return info.iImage;
}

std::string ToolButton::hint() const {
    const Action *a = action();
    // A button with no action shows an empty tooltip.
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
    // SendMessage returns only after the parent has handled the command, so onClick or the action
    // has run when click returns.
    SendMessageA(GetParent(bar_->hwnd()), WM_COMMAND, MAKEWPARAM(id_, BN_CLICKED),
                 reinterpret_cast<LPARAM>(bar_->hwnd()));
}

RECT ToolButton::rect() const {
    // r starts zeroed, so a failed TB_GETRECT gives an empty rectangle.
    RECT r{};
    SendMessageA(bar_->hwnd(), TB_GETRECT, id_, reinterpret_cast<LPARAM>(&r));
    return r;
}

} // namespace winui
