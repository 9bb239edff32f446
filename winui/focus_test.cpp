// Where the keys go, as the user types them: a form opening, a page control
// showing another page (a wizard's Next and Back), Tab and Escape in a
// multi-line field, a message box closing, a modal form over the others.
#include "testsupport/test_input.h"
#include "winui/app.h"
#include "winui/button.h"
#include "winui/edit.h"
#include "winui/form.h"
#include "winui/memo.h"
#include "winui/pagecontrol.h"
#include "winui/panel.h"
#include "winui/rich_edit.h"
#include "winui/windowtext.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>

namespace {

using winui_test::PressKey;
using winui_test::TypeChars;

// A small wizard: pages without tabs walked with Back and Next (the default
// button), and Cancel, which Escape presses. The first page holds a name, a
// multi-line field and a read-only multi-line pane; the second a server and
// a port; the last one nothing that takes the focus.
struct Wizard : winui::Form {
    explicit Wizard(bool withCancelButton = true) {
        winui::FormSettings s;
        s.className = "TfrmFocusTest";
        s.caption = "Wizard";
        s.clientWidth = 400;
        s.clientHeight = 300;
        s.border = winui::BorderStyle::Dialog;
        s.position = winui::Position::ScreenCenter;
        create(s);
        pages.create(*this, {.bounds = {0, 0, 400, 250}});
        start.create(pages, {.caption = "Start", .tabVisible = false});
        general.create(pages, {.caption = "General", .tabVisible = false});
        done.create(pages, {.caption = "Done", .tabVisible = false});
        name.create(start, {.bounds = {10, 10, 200, 20}});
        winui::MemoSettings ms;
        ms.bounds = {10, 40, 200, 60};
        notes.create(start, ms);
        winui::RichEditSettings rs;
        rs.bounds = {10, 110, 200, 60};
        rs.readOnly = true;
        pane.create(start, rs);
        other.create(start, {.bounds = {10, 180, 200, 20}});
        server.create(general, {.bounds = {10, 10, 200, 20}});
        port.create(general, {.bounds = {10, 40, 200, 20}});
        disabled.create(done, {.bounds = {10, 10, 200, 20}});
        disabled.setEnabled(false);
        winui::ButtonSettings bs;
        bs.caption = "< &Back";
        bs.bounds = {150, 265, 75, 25};
        back.create(*this, bs);
        bs.caption = "&Next >";
        bs.bounds = {230, 265, 75, 25};
        bs.isDefault = true;
        next.create(*this, bs);
        if (withCancelButton) {
            bs.caption = "Cancel";
            bs.bounds = {315, 265, 75, 25};
            bs.isDefault = false;
            bs.isCancel = true;
            cancel.create(*this, bs);
            cancel.onClick = [this] { ++cancels; };
        }
        // Back is disabled on the first page, as a wizard's is.
        back.setEnabled(false);
        next.onClick = [this] {
            pages.setActivePage(pages.page(pages.activePage()->pageIndex() + 1));
            back.setEnabled(true);
        };
        back.onClick = [this] {
            pages.setActivePage(pages.page(pages.activePage()->pageIndex() - 1));
            back.setEnabled(pages.activePage() != &start);
        };
        doCreate();
    }
    winui::PageControl pages;
    winui::TabSheet start, general, done;
    winui::Edit name;
    winui::Memo notes;
    winui::RichEdit pane;
    winui::Edit other, server, port, disabled;
    winui::Button back, next, cancel;
    int cancels = 0;
};

TEST(Focus, FormOpensOnItsFirstControlThatTakesTheFocus) {
    {
        Wizard w;
        winui_test::ShowInFront(w.hwnd());
        EXPECT_TRUE(w.name.focused());
        TypeChars("typed at once");
        EXPECT_EQ(w.name.text(), "typed at once");
    }
    {
        // A hidden or disabled control is passed over.
        Wizard w;
        w.name.setVisible(false);
        w.notes.setEnabled(false);
        winui_test::ShowInFront(w.hwnd());
        EXPECT_EQ(GetFocus(), w.pane.editor());
    }
    {
        // A form that gives the focus to a control of its choosing keeps it.
        Wizard w;
        w.onShow = [&w] { w.next.setFocus(); };
        winui_test::ShowInFront(w.hwnd());
        EXPECT_TRUE(w.next.focused());
    }
}

TEST(Focus, ModalFormOpensOnItsFirstControl) {
    Wizard w;
    HWND focused = nullptr;
    winui::app().post([&] {
        focused = GetFocus();
        w.setModalResult(IDOK);
    });
    EXPECT_EQ(w.showModal(), IDOK);
    EXPECT_EQ(focused, w.name.hwnd());
}

TEST(Focus, NextAndBackTakeTheFocusToTheShownPage) {
    Wizard w;
    winui_test::ShowInFront(w.hwnd());
    w.name.setFocus(); // as the user's click would
    TypeChars("name");
    PressKey(VK_RETURN);
    ASSERT_EQ(w.pages.activePage(), &w.general);
    EXPECT_TRUE(w.server.focused());
    TypeChars("ZZZ");
    PressKey(VK_TAB);
    EXPECT_TRUE(w.port.focused()) << "Tab reaches the shown page's fields";
    TypeChars("1812");
    // Back pressed by the program: the focus was on the page that goes.
    w.back.click();
    EXPECT_TRUE(w.name.focused());
    EXPECT_EQ(w.name.text(), "name");
    EXPECT_EQ(w.server.text(), "ZZZ");
    EXPECT_EQ(w.port.text(), "1812");

    // A page where nothing takes the focus: the page has it, and the keys
    // reach no field at all.
    w.pages.setActivePage(&w.general);
    w.server.setFocus();
    PressKey(VK_RETURN);
    ASSERT_EQ(w.pages.activePage(), &w.done);
    EXPECT_EQ(GetFocus(), w.done.hwnd());
    TypeChars("x");
    EXPECT_EQ(w.server.text(), "ZZZ");
    EXPECT_EQ(w.port.text(), "1812");
    PressKey(VK_TAB);
    EXPECT_TRUE(w.back.focused()) << "Tab goes on from the page";

    // Back clicked by the user has the focus; disabled on the first page it
    // passes the focus on to Next, so that the keys still reach a control.
    winui_test::ClickAt(w.back.hwnd(), 5, 5);
    winui_test::ClickAt(w.back.hwnd(), 5, 5);
    ASSERT_EQ(w.pages.activePage(), &w.start);
    EXPECT_TRUE(w.next.focused());
    PressKey(VK_RETURN);
    EXPECT_EQ(w.pages.activePage(), &w.general);
}

// A button that its own click disables for a moment (while it checks what
// may follow) keeps the focus: it does not land on Cancel, where a second
// Space would cancel.
TEST(Focus, AButtonDisabledForAMomentByItsOwnClickKeepsTheFocus) {
    Wizard w;
    winui_test::ShowInFront(w.hwnd());
    int clicks = 0;
    w.next.onClick = [&] {
        ++clicks;
        w.next.setEnabled(false);
        w.next.setEnabled(true);
    };
    w.next.setFocus();
    PressKey(VK_SPACE);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(w.next.focused());
    PressKey(VK_SPACE);
    EXPECT_EQ(w.cancels, 0);
    EXPECT_EQ(clicks, 2);
    // Disabled for good, it passes the focus on; enabled later, it does not
    // take the focus back from where the user went.
    w.next.setEnabled(false);
    EXPECT_TRUE(w.cancel.focused());
    winui::app().processMessages();
    w.next.setEnabled(true);
    EXPECT_TRUE(w.cancel.focused());
}

bool HasDefaultBorder(const winui::Button &b) {
    return (GetWindowLongPtrA(b.hwnd(), GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
}

void ShiftTabs(int count) {
    for (int i = 0; i < count; ++i)
        winui_test::PressKeyWith(false, true, VK_TAB);
}

// The default border is on the push button that has the focus, however the
// focus came there, and Enter presses that button; with the focus anywhere
// else the border is back on the default button, which Enter presses.
TEST(Focus, EnterPressesTheFocusedButtonWhichShowsTheDefaultBorder) {
    struct Case {
        const char *name;
        std::function<void(Wizard &)> move; // from the name field
        winui::Button Wizard::*bordered;
        const char *pressed; // "Back", "Next" or "Cancel"
    };
    const Case cases[] = {
        {"the field", [](Wizard &) {}, &Wizard::next, "Next"},
        {"Shift+Tab to Cancel", [](Wizard &) { ShiftTabs(1); }, &Wizard::cancel, "Cancel"},
        {"Shift+Tab to Next", [](Wizard &) { ShiftTabs(2); }, &Wizard::next, "Next"},
        {"Shift+Tab to Back", [](Wizard &) { ShiftTabs(3); }, &Wizard::back, "Back"},
        {"Shift+Tab to Cancel, Tab on round to the field",
         [](Wizard &) {
             ShiftTabs(1);
             PressKey(VK_TAB);
         },
         &Wizard::next, "Next"},
        {"focus moved by the program to Cancel", [](Wizard &w) { w.cancel.setFocus(); },
         &Wizard::cancel, "Cancel"},
        {"focus moved by the program from Cancel to the field",
         [](Wizard &w) {
             w.cancel.setFocus();
             w.name.setFocus();
         },
         &Wizard::next, "Next"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Wizard w;
        winui_test::ShowInFront(w.hwnd());
        w.back.setEnabled(true);
        std::string pressed;
        w.back.onClick = [&] { pressed += "Back"; };
        w.next.onClick = [&] { pressed += "Next"; };
        w.cancel.onClick = [&] { pressed += "Cancel"; };
        w.name.setFocus();
        c.move(w);
        for (winui::Button Wizard::*b : {&Wizard::back, &Wizard::next, &Wizard::cancel})
            EXPECT_EQ(HasDefaultBorder(w.*b), b == c.bordered) << winui::WindowText((w.*b).hwnd());
        PressKey(VK_RETURN);
        EXPECT_EQ(pressed, c.pressed);
    }
    // A click on a button gives it the focus and the border.
    Wizard w;
    winui_test::ShowInFront(w.hwnd());
    w.back.setEnabled(true);
    w.back.onClick = nullptr;
    winui_test::ClickAt(w.back.hwnd(), 5, 5);
    EXPECT_TRUE(w.back.focused());
    EXPECT_TRUE(HasDefaultBorder(w.back));
    EXPECT_FALSE(HasDefaultBorder(w.next));
}

TEST(Focus, NoKeyReachesAControlOfAPageNotShown) {
    Wizard w;
    winui_test::ShowInFront(w.hwnd());
    // The program's slip: a field of a page that is not shown focused.
    w.server.setFocus();
    TypeChars("xyz");
    EXPECT_EQ(w.server.text(), "");
    EXPECT_TRUE(w.name.focused()) << "the focus goes where the user can see it";
}

// Escape presses a message box's only button: the box closes by the
// user's key, as it would on screen.
void CALLBACK PressEscapeInTheBox(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    if (HWND box = GetActiveWindow())
        PostMessageA(box, WM_KEYDOWN, VK_ESCAPE, 1);
}

TEST(Focus, ComesBackToTheFieldAfterAMessageBox) {
    Wizard w;
    winui_test::ShowInFront(w.hwnd());
    w.pages.setActivePage(&w.general);
    w.port.setFocus();
    SetTimer(nullptr, 0, 100, PressEscapeInTheBox);
    MessageBoxA(w.hwnd(), "Port?", "Warning", MB_OK | MB_ICONWARNING);
    winui::app().processMessages();
    EXPECT_TRUE(w.port.focused());
    TypeChars("1");
    EXPECT_EQ(w.port.text(), "1");
}

// The multi-line fields: an editable memo and a read-only rich edit pane.
struct MultiLineField {
    const char *name;
    std::function<HWND(Wizard &)> field;
};
const MultiLineField multiLineFields[] = {
    {"memo", [](Wizard &w) { return w.notes.hwnd(); }},
    {"rich edit", [](Wizard &w) { return w.pane.editor(); }},
};

TEST(Focus, TabLeavesAMultiLineField) {
    for (const MultiLineField &f : multiLineFields) {
        SCOPED_TRACE(f.name);
        Wizard w;
        winui_test::ShowInFront(w.hwnd());
        w.notes.setText("notes");
        SetFocus(f.field(w));
        PressKey(VK_TAB);
        EXPECT_NE(GetFocus(), f.field(w));
        EXPECT_EQ(w.notes.text(), "notes");
    }
    // From the memo, Tab goes on to the next field.
    Wizard w;
    winui_test::ShowInFront(w.hwnd());
    w.notes.setFocus();
    PressKey(VK_TAB);
    EXPECT_EQ(GetFocus(), w.pane.editor());
}

TEST(Focus, EscapeInAMultiLineFieldDoesWhatEscapeDoesOnTheForm) {
    for (bool withCancelButton : {true, false}) {
        for (const MultiLineField &f : multiLineFields) {
            SCOPED_TRACE(std::string(f.name) + (withCancelButton ? ", Cancel" : ", no Cancel"));
            Wizard w(withCancelButton);
            winui_test::ShowInFront(w.hwnd());
            SetFocus(f.field(w));
            TypeChars(f.field(w) == w.notes.hwnd() ? "typed" : "");
            PressKey(VK_ESCAPE);
            winui::app().processMessages();
            EXPECT_EQ(w.cancels, withCancelButton ? 1 : 0);
            // The page and its fields are all still there.
            for (HWND h : {w.start.hwnd(), w.notes.hwnd(), w.pane.hwnd(), w.pane.editor()})
                EXPECT_TRUE(IsWindow(h) && IsWindowVisible(h));
            EXPECT_TRUE(IsWindowVisible(w.hwnd()));
        }
    }
    // Nor does a close sent to a container destroy it.
    Wizard w;
    for (HWND container : {w.start.hwnd(), w.pages.hwnd(), w.pane.hwnd()}) {
        SendMessageA(container, WM_CLOSE, 0, 0);
        EXPECT_TRUE(IsWindow(container));
    }
}

// A modal form with no owner still keeps the user's input from the
// program's other windows until it closes.
TEST(Focus, ModalFormWithoutOwnerDisablesTheOtherWindowsWhileOpen) {
    Wizard main;
    winui_test::ShowInFront(main.hwnd());
    Wizard dialog;
    bool mainEnabledWhileOpen = true;
    winui::app().post([&] {
        mainEnabledWhileOpen = IsWindowEnabled(main.hwnd()) != FALSE;
        dialog.setModalResult(IDOK);
    });
    EXPECT_EQ(dialog.showModal(), IDOK);
    EXPECT_FALSE(mainEnabledWhileOpen);
    EXPECT_TRUE(IsWindowEnabled(main.hwnd()));
}

} // namespace
