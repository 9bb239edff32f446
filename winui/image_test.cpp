// Pictures shown by the Image control, checked by the colours it paints,
// and the splash screen's window: no frame, on top, black see-through. The
// JPEG pictures are made at build time (winui/CMakeLists.txt).
#include "winui/image.h"

#include "testsupport/tempfolder.h"
#include "winui/error.h"
#include "winui/form.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

// A 200 x 100 client-area form holding one Image; Image1 is created after create(s), once the form
// it belongs to exists, and before doCreate().
struct PictureForm : winui::Form {
    explicit PictureForm(const winui::ImageSettings &is) {
        winui::FormSettings s;
        s.className = "TfrmImageTest";
        s.caption = "Pictures";
        s.clientWidth = 200;
        s.clientHeight = 100;
        create(s);
        Image1.create(*this, is);
        doCreate();
    }
    winui::Image Image1;
};

// The colour the control painted at x, y of its client area.
COLORREF Painted(const winui::Image &image, int x, int y) {
    // UpdateWindow handles any pending WM_PAINT first, so the pixel read is what the control now
    // paints rather than what was on screen before; x and y are in the Image's client coordinates,
    // not the form's.
    UpdateWindow(image.hwnd());
    HDC dc = GetDC(image.hwnd());
    COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(image.hwnd(), dc);
    return c;
}

// JPEG is lossy: a colour is near enough within a few steps per channel.
::testing::AssertionResult Near(COLORREF got, COLORREF want) {
    // The channel differences are summed: RGB(240, 10, 5) against Red gives 15 + 10 + 5 = 30 and
    // passes, while a blended RGB(128, 0, 128) gives 127 + 0 + 128 = 255 and fails.
    int d = std::abs(GetRValue(got) - GetRValue(want)) +
            std::abs(GetGValue(got) - GetGValue(want)) + std::abs(GetBValue(got) - GetBValue(want));
    if (d <= 48)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "painted RGB(" << int(GetRValue(got)) << "," << int(GetGValue(got)) << ","
           << int(GetBValue(got)) << "), expected RGB(" << int(GetRValue(want)) << ","
           << int(GetGValue(want)) << "," << int(GetBValue(want)) << ")";
}

const COLORREF Red = RGB(255, 0, 0);
const COLORREF Blue = RGB(0, 0, 255);

// Every case uses an 80 x 40 control. Unstretched, the 40 x 20 picture covers its top-left
// quarter, so (5, 10) and (34, 10) lie in the picture's red and blue parts. Stretched, each
// picture pixel covers 2 x 2, so (10, 20) shows picture pixel (5, 10) and (70, 30) shows (35, 15).
TEST(Image, ShowsAJpegFromAFileOrAResource) {
    struct Point {
        int x, y;
        COLORREF colour;
    };
    const struct {
        const char *name;
        bool stretch;
        std::function<void(winui::Image &)> load;
        std::vector<Point> points;
    } cases[] = {
        {"file",
         false,
         [](winui::Image &i) { i.loadFromFile("image_test.jpg"); },
         {{5, 10, Red}, {34, 10, Blue}}},
        {"resource",
         false,
         [](winui::Image &i) { i.loadFromResource("TESTJPEG"); },
         {{5, 10, Red}, {34, 10, Blue}}},
        // 40 x 20 drawn over 80 x 40.
        {"stretched",
         true,
         [](winui::Image &i) { i.loadFromResource("TESTJPEG"); },
         {{10, 20, Red}, {70, 30, Blue}}},
    };
    // A new form for each case, so no picture carries over from the one before; the size is
    // checked before show(), right after loading returns.
    for (const auto &c : cases) {
        winui::ImageSettings is;
        is.bounds = {10, 10, 80, 40};
        is.stretch = c.stretch;
        PictureForm f(is);
        c.load(f.Image1);
        // The picture's own size is reported even when stretched, not the control's 80 x 40.
        EXPECT_EQ(f.Image1.pictureWidth(), 40) << c.name;
        EXPECT_EQ(f.Image1.pictureHeight(), 20) << c.name;
        f.show();
        for (const Point &p : c.points)
            EXPECT_TRUE(Near(Painted(f.Image1, p.x, p.y), p.colour)) << c.name << " " << p.x;
    }
}

// After a good picture, each failing load must throw winui::Error with exactly this text and leave
// the 40 x 20 picture showing; the text file has a .jpg name, so the extension alone must not get
// it read.
TEST(Image, AFileOrResourceThatIsNoPictureRaisesAndKeepsThePicture) {
    char dir[MAX_PATH];
    GetTempPathA(MAX_PATH, dir);
    std::string notPicture = std::string(dir) + "winui_not_a_picture.jpg";
    WriteBytes(notPicture, "plain text, no JPEG");
    const struct {
        std::function<void(winui::Image &)> load;
        std::string error;
    } cases[] = {
        {[](winui::Image &i) { i.loadFromFile("no_such_picture.jpg"); },
         "Cannot open file no_such_picture.jpg"},
        {[&](winui::Image &i) { i.loadFromFile(notPicture); },
         "Cannot read the picture " + notPicture},
        {[](winui::Image &i) { i.loadFromResource("NOSUCHJPEG"); },
         "Cannot read the picture NOSUCHJPEG"},
    };
    PictureForm f(winui::ImageSettings{.bounds = {0, 0, 40, 20}});
    f.Image1.loadFromResource("TESTJPEG");
    f.show();
    for (const auto &c : cases) {
        try {
            c.load(f.Image1);
            ADD_FAILURE() << "no error for " << c.error;
        } catch (const winui::Error &e) {
            EXPECT_EQ(e.what(), c.error);
        }
        EXPECT_EQ(f.Image1.pictureWidth(), 40);
        // Forces a repaint, so the red read below comes from painting after the failed load.
        InvalidateRect(f.Image1.hwnd(), nullptr, TRUE);
        EXPECT_TRUE(Near(Painted(f.Image1, 5, 10), Red)) << c.error;
    }
    DeleteFileA(notPicture.c_str());
}

// On a 41 x 41 control the 32 x 32 icon at its own size would end at pixel 31, so green at (39,
// 39) is there only if the icon is drawn at the control's size.
TEST(Image, ShowsAnIconResourceAtTheControlsSize) {
    PictureForm f(winui::ImageSettings{.bounds = {0, 0, 41, 41}});
    f.Image1.loadIcon("TESTICON");
    f.show();
    // The 32 x 32 icon is scaled: green reaches the far corner.
    EXPECT_TRUE(Near(Painted(f.Image1, 20, 20), RGB(0, 0xA0, 0)));
    EXPECT_TRUE(Near(Painted(f.Image1, 39, 39), RGB(0, 0xA0, 0)));
    try {
        f.Image1.loadIcon("NOSUCHICON");
        ADD_FAILURE() << "no error";
    } catch (const winui::Error &e) {
        EXPECT_STREQ(e.what(), "Cannot read the picture NOSUCHICON");
    }
}

// The splash screen: no frame, on top of other windows, its picture's black
// pixels see-through.
struct SplashForm : winui::Form {
    SplashForm() {
        winui::FormSettings s;
        s.className = "TfrmSplashTest";
        s.border = winui::BorderStyle::None;
        s.topMost = true;
        s.transparentColor = RGB(0, 0, 0);
        s.clientWidth = 552;
        s.clientHeight = 280;
        s.position = winui::Position::ScreenCenter;
        create(s);
        Image1.create(*this, {.bounds = {0, 0, 552, 280}});
        Image1.loadFromResource("SPLASHJPEG");
        doCreate();
    }
    winui::Image Image1;
};

TEST(Image, SplashWindowHasNoFrameStaysOnTopAndMakesBlackSeeThrough) {
    SplashForm f;
    f.show();
    RECT window, client;
    GetWindowRect(f.hwnd(), &window);
    GetClientRect(f.hwnd(), &client);
    // With no border, the window rectangle is exactly the client's 552 x 280.
    EXPECT_EQ(window.right - window.left, 552);
    EXPECT_EQ(window.bottom - window.top, 280);
    EXPECT_EQ(client.right, 552);
    EXPECT_FALSE(GetWindowLongPtrA(f.hwnd(), GWL_STYLE) & WS_CAPTION);
    LONG_PTR ex = GetWindowLongPtrA(f.hwnd(), GWL_EXSTYLE);
    EXPECT_TRUE(ex & WS_EX_TOPMOST);
    // Starts as CLR_INVALID, so a key the call never filled in cannot pass as black.
    COLORREF key = CLR_INVALID;
    DWORD flags = 0;
    // ASSERT stops the test here when the window has no layered attributes to read.
    ASSERT_TRUE(GetLayeredWindowAttributes(f.hwnd(), &key, nullptr, &flags));
    EXPECT_EQ(key, RGB(0, 0, 0));
    // Only the colour-key bit is tested; an alpha flag may be set as well.
    EXPECT_EQ(flags & LWA_COLORKEY, DWORD(LWA_COLORKEY));
    // The picture itself: black edges (exactly black, or they would not be
    // see-through), a blue panel and a white bar.
    EXPECT_EQ(Painted(f.Image1, 5, 5), RGB(0, 0, 0));
    // (546, 274) is 552 - 6 and 280 - 6, the bottom-right counterpart of (5, 5).
    EXPECT_EQ(Painted(f.Image1, 546, 274), RGB(0, 0, 0));
    EXPECT_TRUE(Near(Painted(f.Image1, 80, 60), RGB(0x30, 0x60, 0xC0)));
    EXPECT_TRUE(Near(Painted(f.Image1, 276, 140), RGB(255, 255, 255)));
}

} // namespace
