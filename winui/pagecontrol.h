// Page control: a tab control holding pages (TabSheet), of which only the
// active one is shown. Each page is a container of its own filling the tab
// control's display area; Tab walks into the active page only, since the
// dialog keys skip hidden windows.
//
// A page whose tab is hidden is still a page: the user cannot reach it, but
// the program can make it active (no tab is then shown selected). With no
// tab shown at all (a wizard's pages) the active page fills the whole
// control. Pages are destroyed before their page control (declare them
// after it).
//
// From the keyboard: while tabs are shown the tab strip is a tab stop
// before its page, whose arrows change the tab; Ctrl+Tab and Ctrl+PgDn
// (Ctrl+Shift+Tab and Ctrl+PgUp backward) change the tab of the innermost
// tab strip around the focus (see the dialog keys in app.h).
#ifndef WINUI_PAGECONTROL_H
#define WINUI_PAGECONTROL_H

#include "winui/control.h"
#include "winui/error.h"
#include "winui/panel.h"

#include <functional>
#include <string>
#include <vector>

namespace winui {

class TabSheet;

enum class TabStyle {
    Tabs,
    FlatButtons, // tabs drawn as flat buttons
};

struct PageControlSettings {
    Bounds bounds{};
    Align align = Align::None;
    bool visible = true;
    TabStyle tabStyle = TabStyle::Tabs;
    bool tabsAtBottom = false;
};

class PageControl : public Control {
public:
    ~PageControl() override;
    void create(Window &parent, const PageControlSettings &settings);

    int pageCount() const { return static_cast<int>(pages_.size()); }
    // The page at this index; "List index out of bounds" when there is none.
    TabSheet *page(int index) const;
    // nullptr while no page is active (every tab hidden, or no page).
    TabSheet *activePage() const { return active_; }
    // Shows the page (one of this control's, tab hidden or not; nullptr
    // shows none). A change by program raises no onChange. When the focus
    // was on the page that goes, it goes to the first control of the new
    // page that takes it.
    void setActivePage(TabSheet *page);
    // The user's Ctrl+Tab (forward) or Ctrl+Shift+Tab, going round, or an
    // arrow on the tab strip, stopping at the ends: the page of the next
    // shown tab comes to the front as a click on its tab would bring it
    // (onChange follows). Nothing while no tab is shown.
    void showNextTab(bool forward, bool goRound);
    int tabCount() const;
    // Gives the focus to the active page: its first field that takes it,
    // else its first tab stop (an inner tab strip), else this tab strip or
    // the page itself. A wizard's Next and Back call it.
    void focusActivePage();

    // The user brought another page to the front.
    std::function<void()> onChange;

    LRESULT handleNotify(NMHDR *hdr) override;

protected:
    LRESULT controlMessage(UINT msg, WPARAM wp, LPARAM lp, bool &handled) override;

private:
    friend class TabSheet;
    void addPage(TabSheet *page);
    void dropPage(TabSheet *page);
    void movePage(TabSheet *page, int index);
    // The tab of page (shown) enters or leaves the tab row.
    void insertTab(TabSheet *page);
    void deleteTab(TabSheet *page);
    void renameTab(TabSheet *page);
    // Hiding the active page's tab or dropping the active page: the page
    // of the tab now in its place (or the one before it) comes to the front.
    void activateNeighbour(int tabIndex);
    // The tab strip is a tab stop while it shows a tab.
    void updateTabStop();
    // The tab control's selection follows the active page.
    void selectActiveTab();
    RECT displayRect() const;
    // Every page to the display area, unless they are there already.
    void placePages();
    void placePage(TabSheet *page, const RECT &r);

    std::vector<TabSheet *> pages_;
    TabSheet *active_ = nullptr;
    // Where placePages last put the pages (all of them are there).
    RECT placed_{};
    bool hasPlaced_ = false;
};

struct TabSheetSettings {
    std::string caption{};
    bool tabVisible = true;
};

// A page: a panel that its page control places, shows and hides.
class TabSheet : public Panel {
public:
    ~TabSheet() override;
    // Adds the page after the control's last page; the first page of a page
    // control becomes its active page.
    void create(PageControl &pageControl, const TabSheetSettings &settings);

    PageControl *pageControl() const { return pageControl_; }
    std::string caption() const { return caption_; }
    void setCaption(const std::string &caption);
    bool tabVisible() const { return tabVisible_; }
    void setTabVisible(bool visible);
    // Place among the control's pages; the tabs follow this order.
    int pageIndex() const;
    void setPageIndex(int index);
    // Place of the page's tab in the tab row; -1 while its tab is hidden.
    int tabIndex() const;

private:
    friend class PageControl;
    PageControl *pageControl_ = nullptr;
    std::string caption_;
    bool tabVisible_ = true;
};

} // namespace winui

#endif
