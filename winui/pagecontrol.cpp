/*
 * Keeps a tab control and its TabSheet panels in step. pages_ holds the pages in order, and only
 * pages whose tab is visible have an item in the tab control, at the position given by
 * TabPosition; each item's lParam is its page. Page changes from the program go through
 * setActivePage, while a click or a key comes in through handleNotify or showNextTab and then
 * raises onChange. Pages and control hold pointers to each other: whichever is destroyed first
 * cuts the link, so the other does not call into it.
 */
#include "winui/pagecontrol.h"

#include "winui/error.h"
#include "winui/focus.h"

#include <commctrl.h>

#include <algorithm>

namespace winui {

// Pages still alive lose their link here, so their destructors do not call dropPage on a destroyed
// control.
PageControl::~PageControl() {
    for (TabSheet *p : pages_)
        p->pageControl_ = nullptr;
}

void PageControl::create(Window &parent, const PageControlSettings &s) {
    // A click on a tab focuses the strip (as Wine's does anyway), so that Tab
    // then goes into the page shown.
    DWORD style = WS_CLIPCHILDREN | TCS_FOCUSONBUTTONDOWN;
    if (s.tabStyle == TabStyle::FlatButtons)
        style |= TCS_BUTTONS | TCS_FLATBUTTONS;
    if (s.tabsAtBottom)
        style |= TCS_BOTTOM;
    // Control parent: Tab walks into the active page.
    createWindow(parent, WC_TABCONTROLA, style, WS_EX_CONTROLPARENT, s.bounds, s.align, s.visible);
}

TabSheet *PageControl::page(int index) const {
    if (index < 0 || index >= pageCount())
        throw Error("List index out of bounds (" + std::to_string(index) + ")");
    return pages_[static_cast<size_t>(index)];
}

// Counts only the tab-visible pages before page, so a page's own visibility does not matter. For
// example, with A (shown), B (hidden), C (shown), C is at 1 and B at 1; insertTab relies on this
// to find where a new tab goes. The result is -1 when page is not in pages.
static int TabPosition(const std::vector<TabSheet *> &pages, const TabSheet *page) {
    int n = 0;
    for (const TabSheet *p : pages) {
        if (p == page)
            return n;
        if (p->tabVisible())
            ++n;
    }
    return -1;
}

// Called even when the page is unchanged, so that selectActiveTab brings the tab selection back in
// line after tabs are inserted, moved or deleted.
void PageControl::setActivePage(TabSheet *page) {
    if (page && page->pageControl_ != this)
        throw Error("The page belongs to another page control");
    if (page != active_) {
        TabSheet *old = active_;
        // The focus must not stay behind on a page the user no longer sees.
        const bool focusLeaves = old && HoldsFocus(old->hwnd());
        active_ = page;
        // The new page first: no moment with neither shown.
        if (page) {
            // The page is moved to the current display area before being shown, since the cached
            // placement may not include it.
            RECT r = displayRect();
            MoveWindow(page->hwnd(), r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
            page->realign();
            ShowWindow(page->hwnd(), SW_SHOW);
        }
        if (old)
            ShowWindow(old->hwnd(), SW_HIDE);
        if (focusLeaves)
            focusActivePage();
    }
    selectActiveTab();
}

// Tries each focus target in turn: first a tab stop inside the page, then the next tab stop after
// it, then the tab strip if it shows a tab and can take focus, and finally a plain SetFocus on the
// page or the control.
void PageControl::focusActivePage() {
    HWND first = nullptr;
    if (active_) {
        first = FirstTabStop(active_->hwnd());
        if (!first)
            first = NextTabStop(active_->hwnd(), active_->hwnd(), false);
    }
    if (!first && tabCount() > 0 && CanTakeFocus(hwnd()))
        first = hwnd();
    if (first)
        FocusAsTab(first);
    else
        SetFocus(active_ ? active_->hwnd() : hwnd());
}

int PageControl::tabCount() const {
    return static_cast<int>(SendMessageA(hwnd(), TCM_GETITEMCOUNT, 0, 0));
}

void PageControl::updateTabStop() {
    LONG_PTR style = GetWindowLongPtrA(hwnd(), GWL_STYLE);
    // Sets the flag only when the value differs, so a tab added or removed that changes nothing
    // costs no style write.
    LONG_PTR wanted = tabCount() > 0 ? (style | WS_TABSTOP) : (style & ~LONG_PTR{WS_TABSTOP});
    if (wanted != style)
        SetWindowLongPtrA(hwnd(), GWL_STYLE, wanted);
}

void PageControl::selectActiveTab() {
    // -1 when no page is active or the active page's tab is hidden.
    int tab = active_ ? active_->tabIndex() : -1;
    if (SendMessageA(hwnd(), TCM_GETCURSEL, 0, 0) != tab)
        SendMessageA(hwnd(), TCM_SETCURSEL, static_cast<WPARAM>(tab), 0);
}

RECT PageControl::displayRect() const {
    RECT r{};
    GetClientRect(hwnd(), &r);
    // With no tab row the page takes the whole control, frame included.
    if (SendMessageA(hwnd(), TCM_GETITEMCOUNT, 0, 0) > 0)
        SendMessageA(hwnd(), TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&r));
    return r;
}

void PageControl::placePage(TabSheet *page, const RECT &r) {
    // Only the active page is repainted; hidden pages are just moved.
    MoveWindow(page->hwnd(), r.left, r.top, r.right - r.left, r.bottom - r.top, page == active_);
}

void PageControl::placePages() {
    // Moving a window costs a round trip to the window system whether or not
    // it moves: with a page per task row, placing them all at every page
    // added or tab shown would grow with the square of the rows.
    RECT r = displayRect();
    // The cache is valid only while every page is at placed_; for that reason addPage places a new
    // page on its own first.
    if (hasPlaced_ && EqualRect(&r, &placed_))
        return;
    for (TabSheet *p : pages_)
        placePage(p, r);
    placed_ = r;
    hasPlaced_ = true;
}

void PageControl::addPage(TabSheet *page) {
    pages_.push_back(page);
    if (page->tabVisible_)
        insertTab(page);
    placePage(page, displayRect());
    placePages();
    if (!active_ && pages_.size() == 1)
        setActivePage(page);
    else
        selectActiveTab();
}

void PageControl::dropPage(TabSheet *page) {
    int tab = page->tabIndex();
    if (tab >= 0 && hwnd()) {
        SendMessageA(hwnd(), TCM_DELETEITEM, static_cast<WPARAM>(tab), 0);
        updateTabStop();
    }
    // The tab has already been deleted, so activateNeighbour sees the tab count without it.
    pages_.erase(std::remove(pages_.begin(), pages_.end(), page), pages_.end());
    if (active_ == page) {
        active_ = nullptr;
        if (tab >= 0)
            activateNeighbour(tab);
    }
    // The tab control window may already be gone during destruction, so placement and selection
    // are skipped in that case.
    if (hwnd()) {
        placePages();
        selectActiveTab();
    }
}

void PageControl::movePage(TabSheet *page, int index) {
    // Clamped to the pages that exist: with 3 pages, 7 becomes 2 and -1 becomes 0.
    index = std::max(0, std::min(index, pageCount() - 1));
    // The tab is deleted while the page is still at its old place and re-inserted after the move,
    // so TabPosition gives the old position and then the new one.
    if (page->tabVisible_)
        deleteTab(page);
    pages_.erase(std::remove(pages_.begin(), pages_.end(), page), pages_.end());
    pages_.insert(pages_.begin() + index, page);
    if (page->tabVisible_)
        insertTab(page);
    selectActiveTab();
}

void PageControl::insertTab(TabSheet *page) {
    TCITEMA item{};
    item.mask = TCIF_TEXT | TCIF_PARAM;
    item.pszText = const_cast<char *>(page->caption_.c_str());
    // The page pointer is kept in the item so PageOfTab can map a tab index back to its page.
    item.lParam = reinterpret_cast<LPARAM>(page);
    SendMessageA(hwnd(), TCM_INSERTITEMA, static_cast<WPARAM>(TabPosition(pages_, page)),
                 reinterpret_cast<LPARAM>(&item));
    updateTabStop();
}

void PageControl::deleteTab(TabSheet *page) {
    SendMessageA(hwnd(), TCM_DELETEITEM, static_cast<WPARAM>(TabPosition(pages_, page)), 0);
    updateTabStop();
}

void PageControl::renameTab(TabSheet *page) {
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<char *>(page->caption_.c_str());
    SendMessageA(hwnd(), TCM_SETITEMA, static_cast<WPARAM>(page->tabIndex()),
                 reinterpret_cast<LPARAM>(&item));
}

static TabSheet *PageOfTab(HWND tabs, int index) {
    TCITEMA item{};
    item.mask = TCIF_PARAM;
    if (index < 0 || !SendMessageA(tabs, TCM_GETITEMA, static_cast<WPARAM>(index),
                                   reinterpret_cast<LPARAM>(&item)))
        return nullptr;
    return reinterpret_cast<TabSheet *>(item.lParam);
}

// For example, with 3 tabs: from tab 2 going forward gives 3, which wraps to (3+3)%3 = 0; from tab
// 0 going back gives -1, which wraps to 2. Without goRound, either end stops the move. When no tab
// is selected (current is -1) the result is tab 0 in either direction.
void PageControl::showNextTab(bool forward, bool goRound) {
    const int count = tabCount();
    if (count == 0)
        return;
    const int current = static_cast<int>(SendMessageA(hwnd(), TCM_GETCURSEL, 0, 0));
    int next = current < 0 ? 0 : current + (forward ? 1 : -1);
    if (next < 0 || next >= count) {
        if (!goRound)
            return;
        next = (next + count) % count;
    }
    TabSheet *page = PageOfTab(hwnd(), next);
    if (!page || page == active_)
        return;
    setActivePage(page);
    if (onChange)
        onChange();
}

void PageControl::activateNeighbour(int tabIndex) {
    int count = static_cast<int>(SendMessageA(hwnd(), TCM_GETITEMCOUNT, 0, 0));
    // The index is taken after the old tab is gone. With 2 tabs left and old index 2, it picks tab
    // 1, the one before; with none left, no page is active.
    setActivePage(count > 0 ? PageOfTab(hwnd(), std::min(tabIndex, count - 1)) : nullptr);
}

LRESULT PageControl::handleNotify(NMHDR *hdr) {
    if (hdr->code == TCN_SELCHANGE) {
        TabSheet *page =
            PageOfTab(hwnd(), static_cast<int>(SendMessageA(hwnd(), TCM_GETCURSEL, 0, 0)));
        if (page && page != active_) {
            setActivePage(page);
            if (onChange)
                onChange();
        }
    }
    // TCN_SELCHANGING: 0 lets the user switch.
    return 0;
}

LRESULT PageControl::controlMessage(UINT msg, WPARAM wp, LPARAM lp, bool &handled) {
    if (msg == WM_SIZE) {
        handled = true;
        // Default handling runs first so the control already has its new size when displayRect is
        // read.
        LRESULT result = defaultMessage(msg, wp, lp);
        placePages();
        return result;
    }
    return Control::controlMessage(msg, wp, lp, handled);
}

TabSheet::~TabSheet() {
    if (pageControl_)
        pageControl_->dropPage(this);
}

// The panel is created hidden, and pageControl_ is set before addPage because setActivePage checks
// ownership and tabIndex needs the link.
void TabSheet::create(PageControl &pageControl, const TabSheetSettings &s) {
    caption_ = s.caption;
    tabVisible_ = s.tabVisible;
    PanelSettings ps;
    ps.visible = false;
    Panel::create(pageControl, ps);
    pageControl_ = &pageControl;
    pageControl.addPage(this);
}

void TabSheet::setCaption(const std::string &caption) {
    caption_ = caption;
    if (pageControl_ && tabVisible_)
        pageControl_->renameTab(this);
}

void TabSheet::setTabVisible(bool visible) {
    if (visible == tabVisible_)
        return;
    if (!pageControl_) {
        tabVisible_ = visible;
        return;
    }
    PageControl &pc = *pageControl_;
    if (visible) {
        tabVisible_ = true;
        pc.insertTab(this);
        pc.placePages();
        pc.selectActiveTab();
        return;
    }
    // Read before the flag is cleared, since tabIndex returns -1 for a hidden tab.
    int tab = tabIndex();
    pc.deleteTab(this);
    tabVisible_ = false;
    // Placing happens after the tab is removed, because removing the last tab changes the display
    // area to the whole control.
    pc.placePages();
    if (pc.active_ == this)
        pc.activateNeighbour(tab);
    else
        pc.selectActiveTab();
}

int TabSheet::pageIndex() const {
    if (!pageControl_)
        return -1;
    const std::vector<TabSheet *> &pages = pageControl_->pages_;
    return static_cast<int>(std::find(pages.begin(), pages.end(), this) - pages.begin());
}

void TabSheet::setPageIndex(int index) {
    if (pageControl_)
        pageControl_->movePage(this, index);
}

int TabSheet::tabIndex() const {
    return pageControl_ && tabVisible_ ? TabPosition(pageControl_->pages_, this) : -1;
}

} // namespace winui
