// A tool bar that is a tab stop, driven by the keys alone, and captions that
// show whole in buttons only a little wider than they are.
#include "testsupport/test_input.h"
#include "testsupport/window_pixels.h"
#include "winui/form.h"
#include "winui/imagelist.h"
#include "winui/listbox.h"
#include "winui/toolbar.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using winui_test::PressKey;

// A list first in tab order, then a bar of buttons A, B (disabled) and C
// with a divider, as Lomvardi's window has them.
class KeyBarForm : public winui::Form {
public:
    explicit KeyBarForm(bool tabStop) {
        create({.className = "TfrmToolBarKeys", .caption = "Keys", .width = 400, .height = 200});
        list.create(*this, {.align = winui::Align::Client});
        bar.create(*this, {.height = 39, .buttonHeight = 33, .tabStop = tabStop});
        a.create(bar, {.caption = "A", .width = 60});
        divider.create(bar, {.divider = true});
        b.create(bar, {.caption = "B", .width = 60});
        c.create(bar, {.caption = "C", .width = 60});
        b.setEnabled(false);
        a.onClick = [this] { pressed += "A"; };
        b.onClick = [this] { pressed += "B"; };
        c.onClick = [this] { pressed += "C"; };
        doCreate();
    }
    winui::ListBox list;
    winui::ToolBar bar;
    winui::ToolButton a, divider, b, c;
    std::string pressed;
};

TEST(ToolBarKeys, TabReachesTheBarAndTheKeysPressItsEnabledButtons) {
    struct Case {
        std::vector<WPARAM> keys; // after Tab from the list
        std::string pressed;
    } cases[] = {
        {{VK_RETURN}, "A"},                    // the first button is marked on arrival
        {{VK_SPACE}, "A"},                     //
        {{VK_RIGHT, VK_RETURN}, "C"},          // the disabled B and the divider skipped
        {{VK_RIGHT, VK_RIGHT, VK_SPACE}, "A"}, // round from the last to the first
        {{VK_LEFT, VK_RETURN}, "C"},           // round from the first to the last
        {{VK_END, VK_HOME, VK_RETURN}, "A"},   //
        {{VK_DOWN, VK_UP, VK_UP, VK_RETURN}, "C"},
        {{VK_TAB, VK_RETURN}, ""}, // Tab leaves the bar: the list takes the keys
    };
    for (const Case &c : cases) {
        KeyBarForm f(true);
        winui_test::ShowInFront(f.hwnd());
        f.list.setFocus();
        PressKey(VK_TAB);
        ASSERT_TRUE(f.bar.focused());
        EXPECT_EQ(f.bar.markedButton(), &f.a);
        for (WPARAM key : c.keys)
            PressKey(key);
        EXPECT_EQ(f.pressed, c.pressed) << "after " << c.keys.size() << " keys";
    }
}

// Only the button the keys press shows hot, and only while the bar has the
// focus: also when the focus comes back to the bar, by Tab or as the form is
// active again after a window over it (a box, a dialog) closes.
TEST(ToolBarKeys, TheMarkedButtonShowsHotOnlyWhileTheBarHasTheFocus) {
    enum Back { ByTab, AfterABox };
    for (Back back : {ByTab, AfterABox}) {
        SCOPED_TRACE(back == ByTab ? "back by Tab" : "back after a box");
        KeyBarForm f(true);
        winui_test::ShowInFront(f.hwnd());
        f.list.setFocus();
        PressKey(VK_TAB);
        PressKey(VK_RIGHT);
        auto hot = [&] { return SendMessageA(f.bar.hwnd(), TB_GETHOTITEM, 0, 0); };
        const LRESULT c = SendMessageA(f.bar.hwnd(), TB_COMMANDTOINDEX, f.c.id(), 0);
        EXPECT_EQ(hot(), c);
        if (back == ByTab) {
            PressKey(VK_TAB);
            EXPECT_TRUE(f.list.focused());
            EXPECT_EQ(hot(), -1);
            PressKey(VK_TAB);
        } else {
            winui::Form box;
            box.create({.className = "TfrmToolBarBox",
                        .caption = "Box",
                        .width = 200,
                        .height = 100,
                        .owner = &f});
            winui_test::ShowInFront(box.hwnd());
            EXPECT_FALSE(f.bar.focused());
            EXPECT_EQ(hot(), -1);
            box.hide();
            winui_test::ShowInFront(f.hwnd());
        }
        ASSERT_TRUE(f.bar.focused());
        EXPECT_EQ(f.bar.markedButton(), &f.c);
        EXPECT_EQ(hot(), c) << "the first button framed instead";
    }
}

TEST(ToolBarKeys, ABarThatIsNoTabStopIsPassedOver) {
    KeyBarForm f(false);
    winui_test::ShowInFront(f.hwnd());
    f.list.setFocus();
    PressKey(VK_TAB);
    EXPECT_TRUE(f.list.focused());
    EXPECT_EQ(f.pressed, "");
}

// A list of one light picture, far from the dark of the captions.
void AddLightPicture(winui::ImageList &list, int size) {
    list.create(size, size);
    HDC screen = GetDC(nullptr);
    HBITMAP bmp = CreateCompatibleBitmap(screen, size, size);
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(dc, bmp);
    HBRUSH light = CreateSolidBrush(RGB(255, 255, 160));
    RECT r{0, 0, size, size};
    FillRect(dc, &r, light);
    DeleteObject(light);
    SelectObject(dc, old);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    list.addBitmap(bmp, RGB(255, 0, 255));
    DeleteObject(bmp);
}

// Kestrovane's two bars: captions under 24-pixel pictures in buttons 53
// wide, and beside 16-pixel ones in buttons 85 wide, in Tahoma 8 point.
class CaptionForm : public winui::Form {
public:
    CaptionForm() {
        create({.className = "TfrmToolBarCaptions",
                .caption = "Captions",
                .width = 600,
                .height = 200,
                .fontName = "Tahoma"});
        AddLightPicture(big, 24);
        AddLightPicture(small, 16);
        below.create(*this,
                     {.height = 48, .buttonHeight = 44, .captionsBelow = true, .images = &big});
        beside.create(*this, {.height = 26, .buttonHeight = 22, .imageSize = 16, .images = &small});
        doCreate();
    }
    winui::ImageList big, small;
    winui::ToolBar below, beside;
};

TEST(ToolBarCaptions, ShowWholeInButtonsThatHoldThem) {
    CaptionForm f;
    struct Case {
        winui::ToolBar *bar;
        const char *caption;
        int width;
    } cases[] = {
        {&f.below, "New Task", 53},   {&f.below, "Duplicate", 53},   {&f.below, "Run", 53},
        {&f.beside, "Clear Log", 85}, {&f.beside, "Save as...", 85}, {&f.beside, "Refresh Log", 85},
    };
    std::vector<std::unique_ptr<winui::ToolButton>> buttons;
    for (const Case &c : cases) {
        buttons.push_back(std::make_unique<winui::ToolButton>());
        buttons.back()->create(*c.bar, {.caption = c.caption, .width = c.width, .imageIndex = 0});
    }
    winui_test::ShowInFront(f.hwnd());
    for (size_t i = 0; i < buttons.size(); ++i) {
        const Case &c = cases[i];
        RECT r = buttons[i]->rect();
        ASSERT_EQ(r.right - r.left, c.width) << c.caption;
        RECT bar{};
        GetClientRect(c.bar->hwnd(), &bar);
        winui_test::Pixels shown = winui_test::PaintWindow(c.bar->hwnd(), bar.right, bar.bottom);
        winui_test::Pixels whole = winui_test::PaintText(c.caption, f.font(), 200);
        EXPECT_EQ(winui_test::InkWidth(shown, r), winui_test::InkWidth(whole)) << c.caption;
    }
}

} // namespace
