/*
 * Checks each message box kind twice: once through ModalScript, which receives the request that
 * would otherwise show a box, so the caption, text, icon, buttons and the answers for Enter and
 * Escape can be compared with a table; and once as real system boxes. For the real boxes, a helper
 * thread finds the box window, reads or paints it, and answers it with posted keystrokes. The
 * helper must start before the box is shown because showing it blocks the test thread until the
 * box is answered.
 */
#include "testsupport/modal_script.h"
#include "testsupport/window_pixels.h"
#include "winui/app.h"
#include "winui/msgbox.h"
#include "winui/test_form.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <thread>

namespace {

using winui::BoxButtons;
using winui::BoxIcon;

// One row of the table: the call that shows the box and the request it is expected to produce.
struct BoxCase {
    const char *name;
    void (*show)(const std::string &);
    const char *caption; // nullptr: the application title
    BoxIcon icon;
    BoxButtons buttons;
    // defaultAnswer is what Enter gives and escapeAnswer is what Escape gives; a one-button box
    // gives IDOK for both.
    int defaultAnswer;
    int escapeAnswer;
};

// Adapts Confirm, which returns bool, to the void(const std::string &) shape of BoxCase::show,
// dropping the answer.
void ConfirmAndDrop(const std::string &text) {
    winui::Confirm(text);
}
// A Yes/No box of the Information kind, showing that the buttons and default answers come from the
// buttons argument and not from the kind.
void AskInformation(const std::string &text) {
    winui::MessageDlg(text, winui::DlgType::Information, BoxButtons::YesNo);
}

// The "plain" row has a null caption, so the check uses the title set below instead.
const BoxCase BoxCases[] = {
    {"information", winui::ShowInformation, "Information", BoxIcon::Information, BoxButtons::Ok,
     IDOK, IDOK},
    {"warning", winui::ShowWarning, "Warning", BoxIcon::Warning, BoxButtons::Ok, IDOK, IDOK},
    {"error", winui::ShowErrorBox, "Error", BoxIcon::Error, BoxButtons::Ok, IDOK, IDOK},
    {"confirmation", ConfirmAndDrop, "Confirm", BoxIcon::Question, BoxButtons::YesNo, IDYES, IDNO},
    {"information question", AskInformation, "Information", BoxIcon::Information, BoxButtons::YesNo,
     IDYES, IDNO},
    {"plain", winui::ShowMessage, nullptr, BoxIcon::None, BoxButtons::Ok, IDOK, IDOK},
};

TEST(MessageBoxes, EachKindShowsItsCaptionIconAndButtons) {
    // The title is set before the loop so the plain box's expected caption, "Box Test", is known.
    winui::app().setTitle("Box Test");
    for (const BoxCase &c : BoxCases) {
        SCOPED_TRACE(c.name);
        winui::ModalScript script;
        c.show(std::string("text of ") + c.name);
        // Exactly one request per call; a second one would mean a box shown twice or a stray box.
        ASSERT_EQ(script.seen().size(), 1u);
        const winui::ModalRequest &r = script.seen()[0];
        EXPECT_EQ(r.kind, winui::ModalKind::Box);
        EXPECT_EQ(r.caption, c.caption ? c.caption : "Box Test");
        EXPECT_EQ(r.text, std::string("text of ") + c.name);
        EXPECT_EQ(r.icon, c.icon);
        EXPECT_EQ(r.buttons, c.buttons);
        EXPECT_EQ(r.defaultAnswer, c.defaultAnswer);
        EXPECT_EQ(r.escapeAnswer, c.escapeAnswer);
    }
}

TEST(MessageBoxes, ConfirmIsTrueOnlyOnYes) {
    winui::ModalScript script;
    script.answer(IDYES);
    script.answer(IDNO);
    EXPECT_TRUE(winui::Confirm("a"));
    EXPECT_FALSE(winui::Confirm("b"));
    // With no queued answer the script answers as Escape would, which for a Yes/No box is IDNO, so
    // Confirm returns false; the third seen() entry confirms that the box was still requested.
    EXPECT_FALSE(winui::Confirm("unanswered: Escape")); // the queue is empty
    EXPECT_EQ(script.seen().size(), 3u);
}

// The real boxes, answered by another thread through the keyboard.
struct RealBox {
    std::string caption;
    WPARAM key;
    std::string textSeen;
    bool found = false;

    RECT rect{};

    // Polls up to 500 times with 10 ms sleeps, about five seconds, and stops as soon as found is
    // set, so it presses only once.
    void press() {
        for (int i = 0; i < 500 && !found; ++i) {
            HWND box = FindWindowA("#32770", caption.c_str());
            // Placed once it is active: it may show a moment before.
            if (box && IsWindowVisible(box) && GetForegroundWindow() == box) {
                GetWindowRect(box, &rect);
                char text[256] = {};
                GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
                textSeen = text;
                found = true;
                // Both key-down and key-up are posted because the box acts on the key only after
                // receiving the pair.
                PostMessageA(box, WM_KEYDOWN, key, 0);
                PostMessageA(box, WM_KEYUP, key, 0xC0000001);
            } else {
                Sleep(10);
            }
        }
    }
};

struct RealCase {
    const char *name;
    BoxButtons buttons;
    WPARAM key;
    int expected;
};

TEST(MessageBoxes, RealBoxAnswersEnterWithDefaultAndEscapeWithNo) {
    const RealCase cases[] = {
        {"yes/no, Enter", BoxButtons::YesNo, VK_RETURN, IDYES},
        {"yes/no, Escape", BoxButtons::YesNo, VK_ESCAPE, IDNO},
        {"ok, Escape", BoxButtons::Ok, VK_ESCAPE, IDOK},
    };
    // With a hook installed, MessageDlg would go to the script and no real window would appear for
    // the helper to find.
    ASSERT_FALSE(winui::HasModalHook());
    for (const RealCase &c : cases) {
        SCOPED_TRACE(c.name);
        RealBox box;
        box.caption = std::string("Information");
        box.key = c.key;
        std::thread helper(&RealBox::press, &box);
        int answer = winui::MessageDlg(std::string("real ") + c.name, winui::DlgType::Information,
                                       c.buttons);
        // Joined before the checks, so found, textSeen and rect are read only after the helper has
        // stopped writing them.
        helper.join();
        EXPECT_TRUE(box.found);
        EXPECT_EQ(box.textSeen, std::string("real ") + c.name);
        EXPECT_EQ(answer, c.expected);
    }
}

// A box opens centred over the window it belongs to, not over the screen.
TEST(MessageBoxes, RealBoxIsCentredOverItsOwner) {
    // The owner is placed at 30,40 with size 700x500, giving a centre of 380,290; the box's centre
    // must be within 1 pixel of that, which allows for integer halving.
    ASSERT_FALSE(winui::HasModalHook());
    TestForm owner("Box owner");
    SetWindowPos(owner.hwnd(), nullptr, 30, 40, 700, 500, SWP_NOZORDER);
    owner.show();
    SetForegroundWindow(owner.hwnd());
    winui::app().processMessages();
    // The owner must be the active window, because ShowBox takes the thread's active window as the
    // owner.
    ASSERT_EQ(GetActiveWindow(), owner.hwnd());
    RealBox box;
    box.caption = "Warning";
    box.key = VK_RETURN;
    std::thread helper(&RealBox::press, &box);
    winui::ShowWarning("centred over its owner");
    helper.join();
    ASSERT_TRUE(box.found);
    RECT o{};
    GetWindowRect(owner.hwnd(), &o);
    EXPECT_NEAR((box.rect.left + box.rect.right) / 2, (o.left + o.right) / 2, 1);
    EXPECT_NEAR((box.rect.top + box.rect.bottom) / 2, (o.top + o.bottom) / 2, 1);
}

// A real box's text shows whole: its text control paints the same ink as
// the text drawn uncut in the control's font.
TEST(MessageBoxes, RealBoxShowsItsTextWhole) {
    const char *texts[] = {
        "Are you sure you want to clear logs?",
        "Delete the dictionary\"dictionary.microsoft\"",
        "Test failed! a dictionary has error at least.",
        "Test OK!",
    };
    ASSERT_FALSE(winui::HasModalHook());
    for (const char *text : texts) {
        // shown and whole start at different values so that if the box is never found, the final
        // check fails.
        int shown = -1, whole = -2, width = 0;
        std::thread helper([&] {
            for (int i = 0; i < 500; ++i) {
                HWND box = FindWindowA("#32770", "Confirm");
                HWND label = box ? GetDlgItem(box, 0xFFFF) : nullptr;
                if (label && IsWindowVisible(box)) {
                    Sleep(200); // until the box is laid out and shown in front
                    RECT r{};
                    GetClientRect(label, &r);
                    width = r.right;
                    auto font = reinterpret_cast<HFONT>(SendMessageA(label, WM_GETFONT, 0, 0));
                    // The label is painted into a bitmap 50 pixels wider than its client area, so
                    // text running past the label's edge adds ink and the shown width is larger
                    // than the uncut text drawn at the label's own width.
                    shown = winui_test::InkWidth(
                        winui_test::PaintWindow(label, r.right + 50, r.bottom));
                    whole = winui_test::InkWidth(winui_test::PaintText(text, font, r.right));
                    PostMessageA(box, WM_KEYDOWN, VK_ESCAPE, 0);
                    PostMessageA(box, WM_KEYUP, VK_ESCAPE, 0xC0000001);
                    return;
                }
                Sleep(10);
            }
        });
        winui::Confirm(text);
        helper.join();
        EXPECT_EQ(shown, whole) << text << " in a text control " << width << " wide";
    }
}

} // namespace
