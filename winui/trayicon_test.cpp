// The notification-area icon, driven through the messages the shell sends
// its window: mouse messages on the icon and the task bar's re-creation.
#include "winui/trayicon.h"

#include "testsupport/test_helpers.h"
#include "winui/action.h"
#include "winui/app.h"
#include "winui/form.h"
#include "winui/imagelist.h"
#include "winui/menu.h"

#include <gtest/gtest.h>
#include <shellapi.h>
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// A main window that lives in the notification area, with the icon's menu
// About..., bar, Hide, Show, bar, Exit.
struct TrayForm : winui::Form {
    explicit TrayForm(bool hideOnStartup = false) {
        winui::FormSettings s;
        s.className = "TfrmTrayTest";
        s.caption = "Tray";
        create(s);
        ilTray.create(16, 16);
        AddPictures(ilTray, {RGB(0, 128, 0)});
        acAbout.create({.caption = "About..."});
        acHide.create({.caption = "Hide"});
        acShow.create({.caption = "Show"});
        acExit.create({.caption = "Exit", .hint = "Closes the application"});
        acAbout.onExecute = [this] { ran.push_back("about"); };
        acHide.onExecute = [this] { RzTrayIcon1->minimize(); };
        acShow.onExecute = [this] { RzTrayIcon1->restore(); };
        pmuTray.create({});
        pmuTray.add(acAbout);
        pmuTray.addSeparator();
        pmuTray.add(acHide);
        pmuTray.add(acShow);
        pmuTray.addSeparator();
        pmuTray.add(acExit);
        onShow = [this] { ++shows; };
        winui::TrayIconSettings ts;
        ts.icons = &ilTray;
        ts.popupMenu = &pmuTray;
        ts.hideOnStartup = hideOnStartup;
        RzTrayIcon1 = std::make_unique<winui::TrayIcon>();
        RzTrayIcon1->create(*this, ts);
        doCreate();
    }
    winui::ImageList ilTray;
    winui::Action acAbout, acHide, acShow, acExit;
    winui::PopupMenu pmuTray;
    std::unique_ptr<winui::TrayIcon> RzTrayIcon1;
    int shows = 0;
    std::vector<std::string> ran;
};

// A mouse message on the icon, as the shell reports it.
void MouseOnIcon(const winui::TrayIcon &icon, UINT mouseMessage) {
    PostMessageA(icon.hwnd(), winui::TrayIcon::CallbackMessage, icon.id(), mouseMessage);
    winui::app().processMessages();
}

TEST(TrayIcon, IsShownFromCreationUntilRemovedOrDestroyed) {
    TrayForm f;
    HWND hwnd = f.RzTrayIcon1->hwnd();
    UINT id = f.RzTrayIcon1->id();
    // The icon's messages go to a hidden window of its own.
    ASSERT_NE(hwnd, nullptr);
    EXPECT_NE(hwnd, f.hwnd());
    EXPECT_FALSE(IsWindowVisible(hwnd));
    EXPECT_TRUE(IconShown(hwnd, id));
    f.RzTrayIcon1->remove();
    EXPECT_FALSE(IconShown(hwnd, id));
    f.RzTrayIcon1->add();
    EXPECT_TRUE(IconShown(hwnd, id));
    f.RzTrayIcon1.reset();
    EXPECT_FALSE(IconShown(hwnd, id));
}

TEST(TrayIcon, ComesBackWhenTheTaskBarIsRecreated) {
    TrayForm f;
    HWND hwnd = f.RzTrayIcon1->hwnd();
    UINT id = f.RzTrayIcon1->id();
    const UINT taskbarCreated = RegisterWindowMessageA("TaskbarCreated");
    // The shell lost it; the new task bar tells every top-level window.
    NOTIFYICONDATAA nid{};
    nid.cbSize = sizeof nid;
    nid.hWnd = hwnd;
    nid.uID = id;
    ASSERT_TRUE(Shell_NotifyIconA(NIM_DELETE, &nid));
    ASSERT_FALSE(IconShown(hwnd, id));
    SendMessageTimeoutA(HWND_BROADCAST, taskbarCreated, 0, 0, SMTO_ABORTIFHUNG, 2000, nullptr);
    EXPECT_TRUE(IconShown(hwnd, id));
    // An icon the program removed stays away.
    f.RzTrayIcon1->remove();
    SendMessageA(hwnd, taskbarCreated, 0, 0);
    EXPECT_FALSE(IconShown(hwnd, id));
}

TEST(TrayIcon, DoubleClickRestoresAndTheFirstRestoreShowsTheForm) {
    TrayForm f;
    f.RzTrayIcon1->minimize();
    EXPECT_FALSE(f.visible());
    EXPECT_EQ(f.shows, 0);
    MouseOnIcon(*f.RzTrayIcon1, WM_LBUTTONDBLCLK);
    EXPECT_TRUE(f.visible());
    EXPECT_EQ(f.shows, 1) << "the first restore is the form's first showing";
    // Other clicks do nothing.
    f.RzTrayIcon1->minimize();
    for (UINT m : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONDOWN, WM_MOUSEMOVE})
        MouseOnIcon(*f.RzTrayIcon1, m);
    EXPECT_FALSE(f.visible());
}

TEST(TrayIcon, MinimisingTheFormHidesItAndRestoreBringsItBack) {
    const struct {
        const char *how;
        std::function<void(TrayForm &)> minimise;
    } cases[] = {
        {"the minimise button",
         [](TrayForm &f) { SendMessageA(f.hwnd(), WM_SYSCOMMAND, SC_MINIMIZE, 0); }},
        {"ShowWindow", [](TrayForm &f) { ShowWindow(f.hwnd(), SW_MINIMIZE); }},
        {"the Hide action", [](TrayForm &f) { f.acHide.execute(); }},
    };
    for (const auto &c : cases) {
        TrayForm f;
        f.show();
        c.minimise(f);
        winui::app().processMessages();
        EXPECT_FALSE(f.visible()) << c.how;
        EXPECT_TRUE(IconShown(f.RzTrayIcon1->hwnd(), f.RzTrayIcon1->id())) << c.how;
        f.acShow.execute();
        EXPECT_TRUE(f.visible()) << c.how;
        EXPECT_FALSE(IsIconic(f.hwnd())) << c.how;
    }
}

TEST(TrayIcon, ReleasingTheRightButtonOpensItsMenu) {
    const struct {
        std::vector<WPARAM> keys;
        bool visibleAfter;
        std::vector<std::string> ran;
    } cases[] = {
        {{VK_DOWN, VK_RETURN}, true, {"about"}},
        {{VK_DOWN, VK_DOWN, VK_RETURN}, false, {}}, // Hide
        {{VK_ESCAPE}, true, {}},
    };
    for (const auto &c : cases) {
        TrayForm f;
        f.show();
        MenuTyping seen = TypeIntoMenu(c.keys, [&] { MouseOnIcon(*f.RzTrayIcon1, WM_RBUTTONUP); });
        EXPECT_TRUE(seen.menuWasOpen);
        // The menu's owner had the foreground, so that it closes when the
        // user clicks elsewhere.
        EXPECT_EQ(seen.foreground, f.RzTrayIcon1->hwnd());
        EXPECT_EQ(f.visible(), c.visibleAfter);
        EXPECT_EQ(f.ran, c.ran);
    }
}

// While a modal window is up over the form, neither the menu nor a restore
// may act behind it: the icon brings that window to the front instead.
TEST(TrayIcon, WhileAModalWindowIsUpTheIconOnlyBringsItToTheFront) {
    TrayForm f;
    f.show();
    winui::Form dialog;
    winui::FormSettings s;
    s.caption = "Modal";
    s.owner = &f;
    s.border = winui::BorderStyle::Dialog;
    dialog.create(s);
    MenuTyping seen;
    HWND foreground[2] = {};
    winui::app().post([&] {
        // Another program's window is in front when the user clicks.
        winui::Form other;
        s.owner = nullptr;
        s.caption = "Other";
        other.create(s);
        other.show();
        SetForegroundWindow(other.hwnd());
        // About... if the menu opened.
        seen =
            TypeIntoMenu({VK_DOWN, VK_RETURN}, [&] { MouseOnIcon(*f.RzTrayIcon1, WM_RBUTTONUP); });
        foreground[0] = GetForegroundWindow();
        SetForegroundWindow(other.hwnd());
        MouseOnIcon(*f.RzTrayIcon1, WM_LBUTTONDBLCLK);
        foreground[1] = GetForegroundWindow();
        dialog.setModalResult(IDOK);
    });
    dialog.showModal();
    EXPECT_FALSE(seen.menuWasOpen);
    EXPECT_TRUE(f.ran.empty());
    EXPECT_EQ(foreground[0], dialog.hwnd()) << "after the right button";
    EXPECT_EQ(foreground[1], dialog.hwnd()) << "after the double-click";
}

TEST(TrayIcon, HideOnStartupLeavesTheFirstShowingToTheProgram) {
    TrayForm f(true);
    winui::app().setMainForm(&f);
    bool visibleInLoop = true;
    winui::app().post([&] {
        visibleInLoop = f.visible();
        winui::app().terminate();
    });
    winui::app().run();
    winui::app().setMainForm(nullptr);
    EXPECT_FALSE(visibleInLoop);
    EXPECT_EQ(f.shows, 0);
}

} // namespace
