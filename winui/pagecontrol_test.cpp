// Page controls driven as the user drives them: clicks on tabs, Tab keys,
// buttons on pages; and the pages the program shows with their tabs hidden.
#include "testsupport/test_input.h"
#include "winui/button.h"
#include "winui/edit.h"
#include "winui/error.h"
#include "winui/form.h"
#include "winui/pagecontrol.h"
#include "winui/panel.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <vector>

namespace {

using winui::Align;
using winui_test::PressKey;

int TabCount(const winui::PageControl &pc) {
    return static_cast<int>(SendMessageA(pc.hwnd(), TCM_GETITEMCOUNT, 0, 0));
}

int SelectedTab(const winui::PageControl &pc) {
    return static_cast<int>(SendMessageA(pc.hwnd(), TCM_GETCURSEL, 0, 0));
}

// The user's click on a tab of the tab row.
void ClickTab(const winui::PageControl &pc, int tab) {
    RECT r{};
    ASSERT_TRUE(SendMessageA(pc.hwnd(), TCM_GETITEMRECT, static_cast<WPARAM>(tab),
                             reinterpret_cast<LPARAM>(&r)));
    winui_test::ClickAt(pc.hwnd(), (r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

// A form with a page control in a panel; its first page holds a page control
// of its own (flat-button tabs), as a wizard's pages do.
struct PagesForm : winui::Form {
    explicit PagesForm(winui::BorderStyle border = winui::BorderStyle::Dialog) {
        winui::FormSettings s;
        s.className = "TfrmPagesTest";
        s.caption = "Pages";
        s.clientWidth = 400;
        s.clientHeight = 320;
        s.border = border;
        create(s);
        first.create(*this, {.bounds = {10, 10, 100, 20}});
        panel.create(*this, {.bounds = {10, 40, 380, 240}});
        outer.create(panel, {.bounds = {5, 5, 370, 230}});
        one.create(outer, {.caption = "One"});
        two.create(outer, {.caption = "Two"});
        secret.create(outer, {.caption = "Secret", .tabVisible = false});
        oneEdit.create(one, {.bounds = {5, 5, 100, 20}});
        winui::PageControlSettings is;
        is.bounds = {5, 30, 300, 120};
        is.tabStyle = winui::TabStyle::FlatButtons;
        inner.create(one, is);
        innerA.create(inner, {.caption = "A"});
        innerB.create(inner, {.caption = "B"});
        innerC.create(inner, {.caption = "C"}); // nothing on it takes the focus
        aEdit.create(innerA, {.bounds = {5, 5, 100, 20}});
        bEdit.create(innerB, {.bounds = {5, 5, 100, 20}});
        oneLast.create(one, {.bounds = {5, 160, 100, 20}});
        twoEdit.create(two, {.bounds = {5, 5, 100, 20}});
        go.create(two, {.caption = "Go", .bounds = {5, 35, 75, 23}});
        secretEdit.create(secret, {.bounds = {5, 5, 100, 20}});
        last.create(*this, {.bounds = {10, 290, 100, 20}});
        doCreate();
    }
    winui::Edit first;
    winui::Panel panel;
    winui::PageControl outer;
    winui::TabSheet one, two, secret;
    winui::Edit oneEdit;
    winui::PageControl inner;
    winui::TabSheet innerA, innerB, innerC;
    winui::Edit aEdit, bEdit, oneLast, twoEdit;
    winui::Button go;
    winui::Edit secretEdit;
    winui::Edit last;
};

TEST(PageControl, ButtonOnAPageInsideAPanelGetsItsClick) {
    PagesForm form;
    int clicks = 0;
    form.go.onClick = [&] { ++clicks; };
    form.outer.setActivePage(&form.two);
    SendMessageA(form.go.hwnd(), BM_CLICK, 0, 0);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(form.go.form(), &form);
}

// Walks the Tab key from the form's first edit and names the controls that
// take the focus, until the focus is back on the first edit.
std::vector<const winui::Control *> TabWalk(PagesForm &form) {
    std::vector<const winui::Control *> walked;
    form.first.setFocus();
    const winui::Control *all[] = {&form.outer,      &form.oneEdit, &form.inner,   &form.aEdit,
                                   &form.bEdit,      &form.oneLast, &form.twoEdit, &form.go,
                                   &form.secretEdit, &form.last,    &form.first};
    for (int i = 0; i < 10; ++i) {
        PressKey(VK_TAB);
        const winui::Control *now = nullptr;
        for (const winui::Control *c : all)
            if (c->focused())
                now = c;
        walked.push_back(now);
        if (now == &form.first || !now)
            break;
    }
    return walked;
}

// A tab strip is a tab stop before its page; a page control without tabs
// shown is none.
TEST(PageControl, TabWalksOnlyTheActivePagesThroughANestedPageControl) {
    PagesForm form;
    winui_test::ShowInFront(form.hwnd());
    using Walk = std::vector<const winui::Control *>;
    EXPECT_EQ(TabWalk(form), (Walk{&form.outer, &form.oneEdit, &form.inner, &form.aEdit,
                                   &form.oneLast, &form.last, &form.first}));
    ClickTab(form.inner, 1);
    EXPECT_EQ(TabWalk(form), (Walk{&form.outer, &form.oneEdit, &form.inner, &form.bEdit,
                                   &form.oneLast, &form.last, &form.first}));
    ClickTab(form.outer, 1);
    EXPECT_EQ(TabWalk(form), (Walk{&form.outer, &form.twoEdit, &form.go, &form.last, &form.first}));
    // A page whose tab is hidden, shown by the program, is walked like any.
    form.outer.setActivePage(&form.secret);
    EXPECT_EQ(TabWalk(form), (Walk{&form.outer, &form.secretEdit, &form.last, &form.first}));
    // With no tab shown the strip is no stop.
    form.one.setTabVisible(false);
    form.two.setTabVisible(false);
    EXPECT_EQ(TabWalk(form), (Walk{&form.secretEdit, &form.last, &form.first}));
}

template <typename C> std::function<winui::Control &(PagesForm &)> At(C PagesForm::*c) {
    return [c](PagesForm &f) -> winui::Control & { return f.*c; };
}

// The keys of the tab strips: Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+PgDn and
// Ctrl+PgUp change the tab of the innermost strip around the focus (of the
// first strip shown where none is around it), the arrows that of the
// focused strip; afterwards Tab goes into the page.
TEST(PageControl, KeysChangeTheTabOfTheInnermostStripAndTabGoesIntoItsPage) {
    using Step = std::function<void(PagesForm &)>;
    auto key = [](WPARAM vk, bool ctrl = false, bool shift = false) {
        return Step([=](PagesForm &) { winui_test::PressKeyWith(ctrl, shift, vk); });
    };
    struct Case {
        const char *name;
        std::function<winui::Control &(PagesForm &)> start;
        std::vector<Step> keys;
        winui::TabSheet PagesForm::*outerPage;
        winui::TabSheet PagesForm::*innerPage;
        std::function<winui::Control &(PagesForm &)> focused;
    };
    const Case cases[] = {
        {"Ctrl+Tab in the inner page",
         At(&PagesForm::aEdit),
         {key(VK_TAB, true)},
         &PagesForm::one,
         &PagesForm::innerB,
         At(&PagesForm::bEdit)},
        {"Ctrl+PgDn",
         At(&PagesForm::aEdit),
         {key(VK_NEXT, true)},
         &PagesForm::one,
         &PagesForm::innerB,
         At(&PagesForm::bEdit)},
        {"Ctrl+Shift+Tab goes round to a page without fields: the strip has the focus",
         At(&PagesForm::aEdit),
         {key(VK_TAB, true, true)},
         &PagesForm::one,
         &PagesForm::innerC,
         At(&PagesForm::inner)},
        {"Ctrl+PgUp twice: the focus stays on the strip it reached",
         At(&PagesForm::aEdit),
         {key(VK_PRIOR, true), key(VK_PRIOR, true)},
         &PagesForm::one,
         &PagesForm::innerB,
         At(&PagesForm::inner)},
        {"Left on the first tab stays there",
         At(&PagesForm::inner),
         {key(VK_LEFT)},
         &PagesForm::one,
         &PagesForm::innerA,
         At(&PagesForm::inner)},
        {"Ctrl+Tab outside the inner strip changes the outer one",
         At(&PagesForm::oneEdit),
         {key(VK_TAB, true)},
         &PagesForm::two,
         &PagesForm::innerA,
         At(&PagesForm::twoEdit)},
        {"Ctrl+Tab with no strip around the focus changes the first one shown, not the focus",
         At(&PagesForm::first),
         {key(VK_TAB, true)},
         &PagesForm::two,
         &PagesForm::innerA,
         At(&PagesForm::first)},
        {"Ctrl+PgUp below the pages goes round the first strip shown",
         At(&PagesForm::last),
         {key(VK_PRIOR, true)},
         &PagesForm::two,
         &PagesForm::innerA,
         At(&PagesForm::last)},
        {"Ctrl+Shift+Tab and Ctrl+PgDn below the pages",
         At(&PagesForm::last),
         {key(VK_TAB, true, true), key(VK_NEXT, true), key(VK_NEXT, true)},
         &PagesForm::two,
         &PagesForm::innerA,
         At(&PagesForm::last)},
        {"Shift+Tab from the page's first field reaches its strip",
         At(&PagesForm::aEdit),
         {key(VK_TAB, false, true)},
         &PagesForm::one,
         &PagesForm::innerA,
         At(&PagesForm::inner)},
        {"arrows on the strip, then Tab",
         At(&PagesForm::inner),
         {key(VK_RIGHT), key(VK_RIGHT), key(VK_LEFT), key(VK_TAB)},
         &PagesForm::one,
         &PagesForm::innerB,
         At(&PagesForm::bEdit)},
        {"a click on a tab, then Tab",
         At(&PagesForm::last),
         {[](PagesForm &f) { ClickTab(f.inner, 1); }, key(VK_TAB)},
         &PagesForm::one,
         &PagesForm::innerB,
         At(&PagesForm::bEdit)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PagesForm form;
        winui_test::ShowInFront(form.hwnd());
        int innerChanges = 0;
        form.inner.onChange = [&] { ++innerChanges; };
        c.start(form).setFocus();
        for (const Step &step : c.keys)
            step(form);
        EXPECT_EQ(form.outer.activePage(), &(form.*c.outerPage));
        EXPECT_EQ(form.inner.activePage(), &(form.*c.innerPage));
        EXPECT_EQ(innerChanges == 0, c.innerPage == &PagesForm::innerA);
        EXPECT_TRUE(c.focused(form).focused());
    }
}

// A window that is no dialog (a main window) changes a strip's page only
// from inside the strip: the page in front stays while the user works
// elsewhere.
TEST(PageControl, OutsideADialogThePageKeysChangeOnlyTheStripAroundTheFocus) {
    PagesForm form(winui::BorderStyle::Sizeable);
    winui_test::ShowInFront(form.hwnd());
    for (WPARAM vk : {VK_TAB, VK_NEXT, VK_PRIOR}) {
        form.last.setFocus();
        winui_test::PressKeyWith(true, false, vk);
        EXPECT_EQ(form.outer.activePage(), &form.one);
        EXPECT_TRUE(form.last.focused());
    }
    form.oneEdit.setFocus();
    winui_test::PressKeyWith(true, false, VK_TAB);
    EXPECT_EQ(form.outer.activePage(), &form.two);
}

TEST(PageControl, ClickOnATabShowsItsPageAloneAndRaisesOnChange) {
    PagesForm form;
    winui_test::ShowInFront(form.hwnd());
    int changes = 0;
    form.outer.onChange = [&] {
        ++changes;
        EXPECT_EQ(form.outer.activePage(), &form.two);
    };
    ASSERT_EQ(form.outer.activePage(), &form.one);
    ClickTab(form.outer, 1);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(form.outer.activePage(), &form.two);
    EXPECT_TRUE(form.two.visible());
    EXPECT_FALSE(form.one.visible());
    EXPECT_FALSE(form.secret.visible());
    // The program's own change raises nothing.
    form.outer.setActivePage(&form.one);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(SelectedTab(form.outer), 0);
    EXPECT_TRUE(form.one.visible());
    EXPECT_FALSE(form.two.visible());
    // The inner control switches on its own; the outer stays.
    ClickTab(form.inner, 1);
    EXPECT_EQ(form.inner.activePage(), &form.innerB);
    EXPECT_EQ(form.outer.activePage(), &form.one);
    EXPECT_EQ(changes, 1);
}

TEST(PageControl, HiddenTabsLeaveTheRowButTheirPagesStayPages) {
    PagesForm form;
    winui::PageControl &pc = form.outer;
    EXPECT_EQ(pc.pageCount(), 3);
    EXPECT_EQ(TabCount(pc), 2);
    EXPECT_EQ(form.secret.tabIndex(), -1);
    EXPECT_EQ(form.secret.pageIndex(), 2);

    // Shown by the program: no tab is selected.
    pc.setActivePage(&form.secret);
    EXPECT_TRUE(form.secret.visible());
    EXPECT_EQ(SelectedTab(pc), -1);

    // Its tab shown (a run starting): the tab appears in page order with the
    // caption of the moment, and the page stays in front.
    form.secret.setCaption("Run 1");
    form.secret.setTabVisible(true);
    form.one.setTabVisible(false);
    EXPECT_EQ(TabCount(pc), 2);
    EXPECT_EQ(form.secret.tabIndex(), 1);
    EXPECT_EQ(SelectedTab(pc), 1);
    char text[32] = "";
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    SendMessageA(pc.hwnd(), TCM_GETITEMA, 1, reinterpret_cast<LPARAM>(&item));
    EXPECT_STREQ(text, "Run 1");

    // Hiding the active page's tab brings the page of the neighbouring tab
    // to the front (the one before it when it was the last).
    form.secret.setTabVisible(false);
    EXPECT_EQ(pc.activePage(), &form.two);
    EXPECT_TRUE(form.two.visible());
    EXPECT_FALSE(form.secret.visible());
    EXPECT_EQ(SelectedTab(pc), 0);

    // With every tab hidden no page is active until the program picks one,
    // and then the page fills the whole control.
    form.two.setTabVisible(false);
    EXPECT_EQ(pc.activePage(), nullptr);
    EXPECT_FALSE(form.two.visible());
    pc.setActivePage(&form.one);
    RECT client{};
    GetClientRect(pc.hwnd(), &client);
    winui::Bounds b = form.one.bounds();
    EXPECT_EQ(b.left, 0);
    EXPECT_EQ(b.top, 0);
    EXPECT_EQ(b.width, client.right);
    EXPECT_EQ(b.height, client.bottom);
}

TEST(PageControl, PagesKeepTheirOrderAndDroppedPagesLeaveTheRow) {
    PagesForm form;
    winui::PageControl &pc = form.outer;
    form.two.setPageIndex(0);
    EXPECT_EQ(pc.page(0), &form.two);
    EXPECT_EQ(pc.page(1), &form.one);
    EXPECT_EQ(form.two.tabIndex(), 0);
    EXPECT_EQ(pc.activePage(), &form.one);
    EXPECT_EQ(SelectedTab(pc), 1);
    EXPECT_THROW(pc.page(3), winui::Error);
    {
        winui::TabSheet extra;
        extra.create(pc, {.caption = "Extra"});
        EXPECT_EQ(pc.pageCount(), 4);
        EXPECT_EQ(extra.tabIndex(), 2);
        pc.setActivePage(&extra);
    }
    EXPECT_EQ(pc.pageCount(), 3);
    EXPECT_EQ(TabCount(pc), 2);
    EXPECT_EQ(pc.activePage(), &form.one);
}

TEST(PageControl, TabsAtTheBottomLeaveThePageAboveThem) {
    winui::Form form;
    winui::FormSettings s;
    s.clientWidth = 300;
    s.clientHeight = 200;
    form.create(s);
    winui::PageControl pc;
    winui::PageControlSettings ps;
    ps.align = Align::Client;
    ps.tabsAtBottom = true;
    pc.create(form, ps);
    winui::TabSheet log, run;
    log.create(pc, {.caption = "Log View"});
    run.create(pc, {.caption = "Run", .tabVisible = false});
    form.realign();
    RECT tab{};
    SendMessageA(pc.hwnd(), TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&tab));
    winui::Bounds page = log.bounds();
    EXPECT_EQ(pc.bounds().height, 200);
    EXPECT_LE(page.top + page.height, tab.top);
    EXPECT_GT(page.height, 100);
    EXPECT_EQ(run.bounds().height, page.height);
}

} // namespace
