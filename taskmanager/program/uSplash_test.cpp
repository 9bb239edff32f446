#include "taskmanager/program/uSplash.h"

#include "testsupport/test_input.h"
#include "testsupport/window_texts.h"
#include "winui/app.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace {

// Handles messages until the splash screen's timer has freed it.
bool WaitUntilSplashGone() {
    for (int i = 0; i < 400 && frmSplash; ++i) {
        winui::app().processMessages();
        Sleep(25);
    }
    return frmSplash == nullptr;
}

TEST(SplashScreen, ShowsBorderlessOnTopAndFreesItselfAfterItsTimer) {
    ASSERT_EQ(frmSplash, nullptr);
    ShowSplash();
    ASSERT_NE(frmSplash, nullptr);
    HWND splash = frmSplash->hwnd();
    EXPECT_TRUE(IsWindowVisible(splash));
    LONG_PTR style = GetWindowLongPtrA(splash, GWL_STYLE);
    LONG_PTR exStyle = GetWindowLongPtrA(splash, GWL_EXSTYLE);
    EXPECT_EQ(style & (WS_CAPTION | WS_THICKFRAME | WS_BORDER), 0);
    EXPECT_NE(exStyle & WS_EX_TOPMOST, 0);
    COLORREF key = CLR_INVALID;
    DWORD flags = 0;
    EXPECT_TRUE(GetLayeredWindowAttributes(splash, &key, nullptr, &flags));
    EXPECT_NE(flags & LWA_COLORKEY, 0u);
    EXPECT_EQ(key, RGB(0, 0, 0));
    RECT r{};
    GetClientRect(splash, &r);
    EXPECT_EQ(r.right, 552);
    EXPECT_EQ(r.bottom, 280);
    EXPECT_EQ(frmSplash->Image1.pictureWidth(), 552);
    EXPECT_EQ(frmSplash->Image1.pictureHeight(), 280);
    EXPECT_EQ(frmSplash->Label1.caption(), "Kestrovane");
    EXPECT_TRUE(frmSplash->Timer1.enabled());
    EXPECT_EQ(frmSplash->Timer1.interval(), 3000u);

    EXPECT_TRUE(WaitUntilSplashGone());
    EXPECT_FALSE(IsWindow(splash));
}

// The splash screen's texts, read from its live windows: no caption, the
// product's name over the picture.
TEST(SplashScreen, TextsAreThoseOfItsTable) {
    using winui_test::TextOf;
    TfrmSplash splash;
    EXPECT_EQ(TextOf(splash.hwnd()), "");
    EXPECT_EQ(TextOf(splash.Label1.hwnd()), "Kestrovane");
}

// The main window, shown and brought to the front while the splash screen
// is up, stays beneath it; the splash screen shows no taskbar button.
TEST(SplashScreen, StaysAboveTheMainWindowWithoutATaskbarButton) {
    ShowSplash();
    ASSERT_NE(frmSplash, nullptr);
    HWND splash = frmSplash->hwnd();
    LONG_PTR exStyle = GetWindowLongPtrA(splash, GWL_EXSTYLE);
    EXPECT_NE(exStyle & WS_EX_TOOLWINDOW, 0) << "a taskbar button of its own";
    EXPECT_EQ(exStyle & WS_EX_APPWINDOW, 0);
    // Wine's taskbar gives a visible window without an owner a button, a
    // tool window too (measured in a desktop with the shell); an owned one,
    // as on Windows, gets none, and a hidden owner gets none either.
    HWND owner = GetWindow(splash, GW_OWNER);
    ASSERT_NE(owner, nullptr) << "a taskbar button under Wine";
    EXPECT_FALSE(IsWindowVisible(owner));

    winui::Form main;
    main.create({.className = "TfrmSplashCover",
                 .caption = "Main",
                 .width = 806,
                 .height = 480,
                 .position = winui::Position::ScreenCenter});
    winui_test::ShowInFront(main.hwnd());
    SetWindowPos(main.hwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    winui::app().processMessages();
    RECT r{};
    GetWindowRect(splash, &r);
    POINT centre{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    EXPECT_EQ(GetAncestor(WindowFromPoint(centre), GA_ROOT), splash);
    EXPECT_TRUE(WaitUntilSplashGone());
}

} // namespace
