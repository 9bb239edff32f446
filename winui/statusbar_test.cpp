// The status bar under a form's other controls, its panels and texts.
#include "winui/form.h"
#include "winui/panel.h"
#include "winui/statusbar.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

namespace {

// With a 400 by 300 client area and the default height of 19, the bar's top is at 281, and the
// client-aligned panel fills the 281 pixels above it.
TEST(StatusBar, PanelsKeepTheirWidthsAndTextsAtTheBottomOfTheForm) {
    winui::Form form;
    winui::FormSettings s;
    s.clientWidth = 400;
    s.clientHeight = 300;
    form.create(s);
    winui::StatusBar bar;
    bar.create(form, {.panelWidths = {200, 100}});
    winui::Panel client;
    client.create(form, {.align = winui::Align::Client});
    // Alignment is applied once both children exist, so the panel leaves room for the bar.
    form.realign();

    winui::Bounds b = bar.bounds();
    EXPECT_EQ(b.top, 300 - 19);
    EXPECT_EQ(b.height, 19);
    EXPECT_EQ(b.width, 400);
    EXPECT_EQ(client.bounds().height, 300 - 19);
    RECT first{};
    SendMessageA(bar.hwnd(), SB_GETRECT, 0, reinterpret_cast<LPARAM>(&first));
    EXPECT_EQ(first.right, 200);

    EXPECT_EQ(bar.panelCount(), 2);
    bar.setPanelText(0, "Task Number: 0");
    EXPECT_EQ(bar.panelText(0), "Task Number: 0");
    EXPECT_EQ(bar.panelText(1), "");
    bar.setPanelText(0, "Task Number: 12");
    EXPECT_EQ(bar.panelText(0), "Task Number: 12");
    // Index 2 is past the two panels and -1 is below them; both raise instead of reaching the bar.
    EXPECT_THROW(bar.setPanelText(2, "x"), winui::Error);
    EXPECT_THROW(bar.panelText(-1), winui::Error);

    // A taller, wider form: the bar follows the bottom edge.
    form.setSize(700, 400);
    RECT area{};
    GetClientRect(form.hwnd(), &area);
    b = bar.bounds();
    EXPECT_EQ(b.top, area.bottom - 19);
    EXPECT_EQ(b.width, area.right);
    RECT second{};
    SendMessageA(bar.hwnd(), SB_GETRECT, 1, reinterpret_cast<LPARAM>(&second));
    // After the form grows, the second panel still ends at 300, which is 200 plus 100. The panels
    // keep their widths while the bar stretches to the new client width.
    EXPECT_EQ(second.right, 300);
    EXPECT_EQ(bar.panelText(0), "Task Number: 12");
}

} // namespace
