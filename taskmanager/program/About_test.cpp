#include "taskmanager/program/About.h"

#include "taskmanager/program/uLinks.h"
#include "testsupport/modal_script.h"
#include "testsupport/test_input.h"
#include "testsupport/window_texts.h"
#include "winui/app.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

namespace {

// What the browser stand-in of the test session recorded: one opened
// address a line ($BUILD_DIR/wine-browser.log, a Linux path on drive Z:).
std::string BrowserLogPath() {
    const char *build = std::getenv("BUILD_DIR");
    if (!build || !*build)
        return std::string();
    std::string path = std::string("Z:") + build + "/wine-browser.log";
    for (char &c : path)
        if (c == '/')
            c = '\\';
    return path;
}

std::string BrowserLog(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Handles messages until the stand-in has written a line holding address
// (the shell starts it as a process of its own).
bool WaitForBrowser(const std::string &path, size_t from, const std::string &address) {
    for (int i = 0; i < 600; ++i) {
        std::string log = BrowserLog(path);
        if (log.size() > from && log.find(address, from) != std::string::npos)
            return true;
        winui::app().processMessages();
        Sleep(50);
    }
    return false;
}

// Shows the about box as ShowAbout does; fill acts on it while it is up.
void WithAbout(const std::function<void(TfrmAbout &)> &fill) {
    winui::ModalScript script;
    bool seen = false;
    script.answer([&](winui::ModalRequest &req) {
        auto *about = dynamic_cast<TfrmAbout *>(req.form);
        EXPECT_NE(about, nullptr);
        if (!about)
            return IDCANCEL;
        seen = true;
        winui_test::ShowInFront(about->hwnd());
        fill(*about);
        return IDCANCEL;
    });
    ShowAbout();
    EXPECT_TRUE(seen);
}

TEST(AboutBox, OpensWithTheFocusOnOkWhichEnterPressesAndEscapeDoesNot) {
    WithAbout([](TfrmAbout &about) {
        EXPECT_EQ(about.caption(), "About");
        RECT r{};
        GetClientRect(about.hwnd(), &r);
        EXPECT_EQ(r.right, 388);
        EXPECT_EQ(r.bottom, 240);
        EXPECT_EQ(about.edtHomepage.text(), HomePageAddress);
        EXPECT_EQ(about.edtEmail.text(), SupportEmailAddress);
        EXPECT_EQ(GetFocus(), about.btnOk.hwnd());

        // Tab into a link: the address is not selected.
        winui_test::PressKey(VK_TAB);
        ASSERT_EQ(GetFocus(), about.edtHomepage.hwnd());
        DWORD start = 0, end = 0;
        SendMessageA(about.edtHomepage.hwnd(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
        EXPECT_EQ(start, end);

        about.btnOk.setFocus();
        winui_test::PressKey(VK_ESCAPE);
        EXPECT_TRUE(IsWindowVisible(about.hwnd()));
        winui_test::PressKey(VK_RETURN);
        EXPECT_FALSE(IsWindow(about.hwnd()) && IsWindowVisible(about.hwnd()));
    });
}

// Every text of the about box, read from its live controls, against its
// table word for word: each label with what follows it on its line.
TEST(AboutBox, TextsAreThoseOfItsTable) {
    using namespace winui_test;
    TfrmAbout about;
    EXPECT_EQ(TextOf(about.hwnd()), "About");
    const struct {
        const winui::Control &label;
        const char *labelText;
        const winui::Control &value;
        std::string text;
    } lines[] = {
        {about.lblProduct, "Product:", about.lblProductName, "Kestrovane"},
        {about.lblVersion, "Version:       ", about.lblVersionNumber, "2.6"},
        {about.lblInternet, "Internet: ", about.edtHomepage, HomePageAddress},
        {about.lblEmail, "E-mail:", about.edtEmail, SupportEmailAddress},
    };
    for (const auto &l : lines) {
        EXPECT_EQ(TextOf(l.label.hwnd()), l.labelText);
        EXPECT_EQ(TextOf(l.value.hwnd()), l.text);
        EXPECT_TRUE(Beside(l.label.hwnd(), l.value.hwnd())) << l.labelText;
    }
    EXPECT_EQ(TextOf(about.lblContacts.hwnd()), "Contact points:");
    EXPECT_EQ(TextOf(about.pnlMsg.hwnd()), "");
    EXPECT_EQ(TextOf(about.btnOk.hwnd()), "&OK");
}

TEST(AboutBox, ClickOnALinkOpensItAndLeavesTheBoxOpen) {
    const std::string log = BrowserLogPath();
    if (log.empty())
        GTEST_SKIP() << "BUILD_DIR is not set: no browser stand-in to read";
    const struct {
        TLinkEdit TfrmAbout::*edit;
        std::string opened;
    } links[] = {{&TfrmAbout::edtHomepage, HomePageAddress},
                 {&TfrmAbout::edtEmail, std::string("mailto:") + SupportEmailAddress}};
    for (const auto &link : links) {
        SCOPED_TRACE(link.opened);
        size_t from = BrowserLog(log).size();
        WithAbout([&](TfrmAbout &about) {
            winui_test::ClickAt((about.*link.edit).hwnd(), 5, 5);
            EXPECT_TRUE(WaitForBrowser(log, from, link.opened)) << BrowserLog(log).substr(from);
            EXPECT_TRUE(IsWindowVisible(about.hwnd()));
            EXPECT_EQ(about.modalResult(), 0);
        });
    }
}

// Tab reaches each link; Enter or Space there opens it as a click does, and
// the box stays open.
TEST(AboutBox, EnterOrSpaceOnAFocusedLinkOpensIt) {
    const std::string log = BrowserLogPath();
    if (log.empty())
        GTEST_SKIP() << "BUILD_DIR is not set: no browser stand-in to read";
    const struct {
        int tabs; // from OK
        std::string opened;
    } links[] = {{1, HomePageAddress}, {2, std::string("mailto:") + SupportEmailAddress}};
    for (const auto &link : links) {
        for (WPARAM key : {VK_RETURN, VK_SPACE}) {
            SCOPED_TRACE(link.opened + (key == VK_RETURN ? ", Enter" : ", Space"));
            size_t from = BrowserLog(log).size();
            WithAbout([&](TfrmAbout &about) {
                for (int i = 0; i < link.tabs; ++i)
                    winui_test::PressKey(VK_TAB);
                winui_test::PressKey(key);
                EXPECT_TRUE(WaitForBrowser(log, from, link.opened))
                    << BrowserLog(log).substr(from);
                EXPECT_TRUE(IsWindowVisible(about.hwnd()));
                EXPECT_EQ(about.modalResult(), 0);
            });
        }
    }
}

} // namespace
