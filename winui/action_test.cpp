// Actions shown by menu items and tool buttons, driven through the messages
// the menu, the tool bar and its tooltip send.
#include "testsupport/modal_script.h"
#include "testsupport/test_helpers.h"
#include "testsupport/window_texts.h"
#include "winui/action.h"
#include "winui/app.h"
#include "winui/form.h"
#include "winui/imagelist.h"
#include "winui/menu.h"
#include "winui/toolbar.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using winui_test::TooltipText;

// A main window in small: actions on a tool bar with captions under the
// pictures, in the menu bar and in a pop-up menu, and a log tool bar with
// captions beside its pictures.
struct ActionForm : winui::Form {
    // Image lists are made before the menus and tool bars that draw from them, and actions before
    // the items and buttons bound to them; doCreate comes once every control exists.
    ActionForm() {
        winui::FormSettings s;
        s.className = "TfrmActionTest";
        s.caption = "Actions";
        s.width = 600;
        s.height = 400;
        create(s);
        il24.create(24, 24);
        // Pictures 0, 1 and 2 (green, red, blue); New Task uses 0, Run uses 1, and a test later
        // switches Run to 2.
        AddPictures(il24, {RGB(0, 128, 0), RGB(200, 0, 0), RGB(0, 0, 200)});
        ilLog.create(16, 16);
        AddPictures(ilLog, {RGB(0, 0, 200)});
        acNew.create({.caption = "New Task", .hint = "Create a new task", .imageIndex = 0});
        // Run starts disabled, so its button and both of its menu items start disabled too.
        acRun.create({.caption = "Run",
                      .hint = "Start run the selected task",
                      .imageIndex = 1,
                      .enabled = false});
        // No imageIndex, so Exit keeps -1 and shows no picture.
        acExit.create({.caption = "Exit", .hint = "Closes the application"});

        MainMenu.create(*this, {.images = &il24});
        winui::Menu &file = MainMenu.addMenu("&File");
        mniExit = &file.add(acExit);
        winui::Menu &actions = MainMenu.addMenu("&Actions");
        mniNew = &actions.add(acNew);
        actions.addSeparator();
        mniRun = &actions.add(acRun);
        popSelected.create({.images = &il24});
        popNew = &popSelected.add(acNew);
        popSelected.addSeparator();
        popRun = &popSelected.add(acRun);
        // The tray menu has no image list, so trayExit never shows a picture.
        pmuTray.create({});
        trayExit = &pmuTray.add(acExit);

        winui::ToolBarSettings ts;
        ts.height = 48;
        ts.buttonHeight = 44;
        ts.captionsBelow = true;
        ts.images = &il24;
        ToolBar.create(*this, ts);
        // 53 is the button width that the tool bar test checks.
        btnNew.create(ToolBar, acNew, 53);
        sep.create(ToolBar, {.divider = true});
        btnRun.create(ToolBar, acRun, 53);
        winui::ToolBarSettings ls;
        ls.height = 26;
        ls.imageSize = 16;
        ls.images = &ilLog;
        ToolBar1.create(*this, ls);
        // This button has no action: its caption and picture are set directly, and it has no hint,
        // so its tooltip text is empty.
        sbClearLog.create(ToolBar1, {.caption = "Clear Log", .width = 85, .imageIndex = 0});
        doCreate();
    }
    winui::ImageList il24, ilLog;
    winui::Action acNew, acRun, acExit;
    winui::MainMenu MainMenu;
    winui::MenuItem *mniExit, *mniNew, *mniRun;
    winui::PopupMenu popSelected, pmuTray;
    winui::MenuItem *popNew, *popRun, *trayExit;
    winui::ToolBar ToolBar, ToolBar1;
    winui::ToolButton btnNew, sep, btnRun, sbClearLog;
};

// Posts a press and a release at the centre of r, e.g. r = {10, 2, 63, 46} gives (36, 24), then
// handles the messages so that the click has taken effect before this returns.
void ClickAt(HWND hwnd, const RECT &r) {
    LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    PostMessageA(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageA(hwnd, WM_LBUTTONUP, 0, at);
    winui::app().processMessages();
}

TEST(Actions, MenuItemsAndToolButtonsFollowTheirAction) {
    ActionForm f;
    // Run starts disabled: its button and both its menu items show it.
    EXPECT_FALSE(f.btnRun.enabled());
    EXPECT_FALSE(f.mniRun->enabled());
    EXPECT_FALSE(f.popRun->enabled());
    EXPECT_TRUE(f.btnNew.enabled());
    EXPECT_TRUE(f.mniNew->enabled());

    // One change to the action must reach all three of its clients at once.
    f.acRun.setEnabled(true);
    EXPECT_TRUE(f.btnRun.enabled());
    EXPECT_TRUE(f.mniRun->enabled());
    EXPECT_TRUE(f.popRun->enabled());
    f.acNew.setEnabled(false);
    EXPECT_FALSE(f.btnNew.enabled());
    EXPECT_FALSE(f.mniNew->enabled());
    EXPECT_FALSE(f.popNew->enabled());
    EXPECT_TRUE(f.btnRun.enabled()) << "one action's change touched another's clients";

    EXPECT_EQ(f.btnRun.caption(), "Run");
    EXPECT_EQ(f.mniRun->caption(), "Run");
    f.acRun.setCaption("Start");
    EXPECT_EQ(f.btnRun.caption(), "Start");
    EXPECT_EQ(f.mniRun->caption(), "Start");
    EXPECT_EQ(f.popRun->caption(), "Start");

    EXPECT_EQ(f.btnRun.imageIndex(), 1);
    f.acRun.setImageIndex(2);
    EXPECT_EQ(f.btnRun.imageIndex(), 2);
}

TEST(Actions, AClientOutlivingItsActionIsLeftAlone) {
    winui::ImageList images;
    images.create(24, 24);
    winui::PopupMenu menu;
    menu.create({.images = &images});
    winui::MenuItem *item;
    {
        winui::Action a;
        a.create({.caption = "Gone"});
        item = &menu.add(a);
        EXPECT_EQ(item->action(), &a);
    }
    EXPECT_EQ(item->action(), nullptr);
    item->click(); // nothing to run, and no crash
    EXPECT_EQ(item->caption(), "Gone");
}

TEST(Actions, ToolButtonClickExecutesTheActionOnlyWhileEnabled) {
    ActionForm f;
    f.show();
    int runs = 0;
    f.acRun.onExecute = [&] { ++runs; };
    // This first click comes while Run is still disabled by the constructor.
    ClickAt(f.ToolBar.hwnd(), f.btnRun.rect());
    EXPECT_EQ(runs, 0) << "a disabled action ran";
    f.acRun.setEnabled(true);
    ClickAt(f.ToolBar.hwnd(), f.btnRun.rect());
    EXPECT_EQ(runs, 1);
    // acNew is enabled but has no onExecute, so execute returns false.
    EXPECT_FALSE(f.acNew.execute()) << "an action without a handler reports a run";
    f.acRun.setEnabled(false);
    EXPECT_FALSE(f.acRun.execute());
    EXPECT_EQ(runs, 1);
}

// The handler's exception must not escape; the test expects exactly one box, recorded by script,
// showing the error's text under the title set here.
TEST(Actions, AnErrorInTheHandlerGoesToTheErrorBox) {
    winui::app().setTitle("Action Test");
    winui::ModalScript script;
    ActionForm f;
    f.acNew.onExecute = [] { throw std::runtime_error("Cannot create the task"); };
    // The test expects a click on the bound button to run the action the same way execute does.
    f.btnNew.click();
    ASSERT_EQ(script.seen().size(), 1u);
    EXPECT_EQ(script.seen()[0].text, "Cannot create the task");
    EXPECT_EQ(script.seen()[0].caption, "Action Test");
}

TEST(ToolBars, MainBarHasCaptionsUnderPicturesAndTheLogBarBesideThem) {
    ActionForm f;
    RECT main = f.btnNew.rect();
    // The size is exact: the width of 53 is the one given, and the height of 44 comes from
    // buttonHeight.
    EXPECT_EQ(main.right - main.left, 53);
    EXPECT_EQ(main.bottom - main.top, 44);
    EXPECT_EQ(f.ToolBar.bounds().height, 48);
    // No wrapping: every button on one row.
    EXPECT_EQ(f.btnRun.rect().top, main.top);
    LONG_PTR style = GetWindowLongPtrA(f.ToolBar.hwnd(), GWL_STYLE);
    // With captionsBelow set, TBSTYLE_LIST stays off; the log bar has no captionsBelow, so it gets
    // TBSTYLE_LIST and shows its caption beside the picture.
    EXPECT_FALSE(style & TBSTYLE_LIST);
    EXPECT_FALSE(style & TBSTYLE_WRAPABLE);

    RECT log = f.sbClearLog.rect();
    EXPECT_EQ(log.right - log.left, 85);
    EXPECT_TRUE(GetWindowLongPtrA(f.ToolBar1.hwnd(), GWL_STYLE) & TBSTYLE_LIST);
    EXPECT_EQ(f.sbClearLog.imageIndex(), 0);
    EXPECT_EQ(f.sbClearLog.caption(), "Clear Log");
}

TEST(ToolBars, TooltipShowsTheActionsHint) {
    ActionForm f;
    // The ANSI and the UTF-16 forms of TTN_GETDISPINFO must both give the action's hint.
    for (bool wide : {false, true}) {
        EXPECT_EQ(TooltipText(f.ToolBar.hwnd(), f.btnRun.id(), wide), "Start run the selected task")
            << wide;
        EXPECT_EQ(TooltipText(f.ToolBar.hwnd(), f.btnNew.id(), wide), "Create a new task") << wide;
        EXPECT_EQ(TooltipText(f.ToolBar1.hwnd(), f.sbClearLog.id(), wide), "") << wide;
    }
    // A hint changed after the buttons exist must reach the tooltip as well.
    f.acRun.setHint("Start it");
    EXPECT_EQ(TooltipText(f.ToolBar.hwnd(), f.btnRun.id(), true), "Start it");
}

TEST(Menus, MenuBarHoldsTheDropDownsAndItsCommandsRunTheirActions) {
    ActionForm f;
    HMENU bar = GetMenu(f.hwnd());
    ASSERT_EQ(bar, f.MainMenu.handle());
    // The bar holds two menus, File and Actions; Actions holds three items: New Task, a separator
    // and Run.
    ASSERT_EQ(GetMenuItemCount(bar), 2);
    char text[64];
    GetMenuStringA(bar, 1, text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, "&Actions");
    EXPECT_EQ(GetMenuItemCount(GetSubMenu(bar, 1)), 3); // New Task, bar, Run

    std::vector<std::string> ran;
    f.acNew.onExecute = [&] { ran.push_back("new"); };
    f.acRun.onExecute = [&] { ran.push_back("run"); };
    f.acExit.onExecute = [&] { ran.push_back("exit"); };
    // The menu bar's WM_COMMAND: the item's id, code 0, no control.
    for (const winui::MenuItem *item : {f.mniExit, f.mniRun, f.mniNew})
        SendMessageA(f.hwnd(), WM_COMMAND, MAKEWPARAM(item->id(), 0), 0);
    // WM_COMMAND is sent for Exit, Run and New in that order, and Run is still disabled, so only
    // exit and new are recorded, in the order they were sent.
    EXPECT_EQ(ran, (std::vector<std::string>{"exit", "new"})) << "the disabled Run ran";
}

TEST(Menus, PicturesShowInTheMenusThatHaveAnImageList) {
    ActionForm f;
    EXPECT_TRUE(f.mniNew->hasImage());
    EXPECT_TRUE(f.popRun->hasImage());
    // Exit's imageIndex is -1.
    EXPECT_FALSE(f.mniExit->hasImage()) << "Exit has no picture";
    EXPECT_FALSE(f.trayExit->hasImage());
    // Picture 0 reaches the main menu's Exit, whose menu has il24, but not the tray's Exit, whose
    // menu has no image list.
    f.acExit.setImageIndex(0);
    EXPECT_TRUE(f.mniExit->hasImage());
    EXPECT_FALSE(f.trayExit->hasImage()) << "the tray menu shows no pictures";
}

TEST(Menus, PopupMenuRunsTheItemTheUserChooses) {
    // Each case opens popSelected at (100, 100) and types its keys into it. One Down reaches New
    // Task, a second Down moves past the separator to Run, and Escape closes the menu without a
    // choice.
    const struct {
        std::vector<WPARAM> keys;
        const char *ran;
    } cases[] = {
        {{VK_DOWN, VK_RETURN}, "new"},
        {{VK_DOWN, VK_DOWN, VK_RETURN}, "run"},
        {{VK_ESCAPE}, ""},
    };
    for (const auto &c : cases) {
        // A fresh form for each case, so no handler or enabled state carries over from the case
        // before.
        ActionForm f;
        // Run is enabled so that the menu can choose it.
        f.acRun.setEnabled(true);
        f.show();
        SetForegroundWindow(f.hwnd());
        std::string ran;
        f.acNew.onExecute = [&] { ran = "new"; };
        f.acRun.onExecute = [&] { ran = "run"; };
        bool chosen = false;
        MenuTyping seen = TypeIntoMenu(c.keys, [&] {
            chosen = f.popSelected.popup({100, 100}, f.hwnd());
        });
        EXPECT_TRUE(seen.menuWasOpen);
        EXPECT_EQ(ran, c.ran);
        // popup must report a choice exactly for the cases that name an action.
        EXPECT_EQ(chosen, *c.ran != 0);
    }
}

} // namespace
