// The MAC address field driven through the keys a user presses.
#include "testsupport/modal_script.h"
#include "testsupport/test_input.h"
#include "winui/button.h"
#include "winui/edit.h"
#include "winui/form.h"
#include "winui/maskedit.h"
#include "winui/windowtext.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <thread>

namespace {

using winui_test::PressKey;
using winui_test::TypeChars;

// Every digit position blank: what setText("") shows.
const char Holes[] = "__:__:__:__:__:__";
const char Mac[] = "02:00:00:00:00:01";
// Stands for the Delete key in the typing table.
const char DeleteKey = '\x7f';

// A form with the MAC field, a second edit for Tab to move to, an OK button that is the default
// and a Cancel button that takes Escape and counts its clicks.
struct MaskForm : winui::Form {
    MaskForm() {
        winui::FormSettings s;
        s.className = "TfrmMaskEditTest";
        s.caption = "Mask";
        s.clientWidth = 300;
        s.clientHeight = 120;
        s.border = winui::BorderStyle::Dialog;
        s.position = winui::Position::ScreenCenter;
        create(s);
        mac.create(*this, {.bounds = {10, 10, 150, 21}});
        next.create(*this, {.bounds = {10, 40, 150, 21}});
        winui::ButtonSettings bs;
        bs.caption = "OK";
        bs.bounds = {10, 80, 75, 23};
        bs.isDefault = true;
        bs.modalResult = IDOK;
        ok.create(*this, bs);
        bs.caption = "Cancel";
        bs.bounds = {100, 80, 75, 23};
        bs.isDefault = false;
        bs.isCancel = true;
        bs.modalResult = IDCANCEL;
        cancel.create(*this, bs);
        cancel.onClick = [this] { ++cancelClicks; };
        doCreate();
    }
    // Shows the form and puts the caret (or a selection) into the field.
    void enterField(int selStart, int selEnd) {
        winui_test::ShowInFront(hwnd());
        mac.setFocus();
        SendMessageA(mac.hwnd(), EM_SETSEL, selStart, selEnd);
    }
    int caret() const {
        // With no selection start and end are equal, so start is the caret.
        DWORD start = 0, end = 0;
        SendMessageA(mac.hwnd(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
        return static_cast<int>(start);
    }
    winui::MaskEdit mac;
    winui::Edit next;
    winui::Button ok, cancel;
    int cancelClicks = 0;
};

// start "" stands for an empty value (all holes); selStart to selEnd is the selection when typing
// begins and caret the expected caret afterwards.
struct TypingCase {
    const char *name;
    const char *start;
    int selStart, selEnd;
    const char *keys; // characters typed; DeleteKey presses Delete
    const char *expected;
    int caret;
};

// Traced for "1g 2-z+3": 1 goes to 0, g and the space beep, 2 goes to 1 and the caret steps over
// the colon to 3, "-", z and "+" beep, 3 goes to 3 and the caret ends at 4; in "12:34:5" each
// colon is taken because the caret has just stepped over it.
const TypingCase typingCases[] = {
    {"digits fill the positions and step over colons", "", 0, 0, "0123456789", "01:23:45:67:89:__",
     15},
    {"hex letters of either case", "", 0, 0, "aBcDeF", "aB:cD:eF:__:__:__", 9},
    {"g, blanks and signs are refused", "", 0, 0, "1g 2-z+3", "12:3_:__:__:__:__", 4},
    {"typed colons follow the mask", "", 0, 0, "12:34:5", "12:34:5_:__:__:__", 7},
    {"a misplaced colon is refused", "", 0, 0, "1:2", "12:__:__:__:__:__", 3},
    {"typing replaces the position under the caret", Mac, 3, 3, "ff", "02:ff:00:00:00:01", 6},
    {"a caret on a colon types after it", Mac, 2, 2, "9", "02:90:00:00:00:01", 4},
    {"a selection becomes holes before the digit", Mac, 0, 17, "1", "1_:__:__:__:__:__", 1},
    {"nothing is typed past the end", Mac, 17, 17, "5", Mac, 17},
    {"backspace clears behind the caret, over a colon", Mac, 3, 3, "\b", "0_:00:00:00:00:01", 1},
    {"backspace twice", Mac, 6, 6, "\b\b", "02:__:00:00:00:01", 3},
    {"backspace at the start does nothing", Mac, 0, 0, "\b", Mac, 0},
    {"backspace clears a selection", Mac, 1, 7, "\b", "0_:__:_0:00:00:01", 1},
    {"delete clears under the caret and moves on", Mac, 2, 2, "\x7f\x7f", "02:__:00:00:00:01", 6},
    {"delete at the end does nothing", Mac, 17, 17, "\x7f", Mac, 17},
};

TEST(MaskEdit, TypingBackspaceAndDeleteKeepTheMask) {
    for (const TypingCase &c : typingCases) {
        SCOPED_TRACE(c.name);
        // A fresh form per case, so no state carries over from the case before.
        MaskForm form;
        form.mac.setText(c.start);
        form.enterField(c.selStart, c.selEnd);
        for (const char *k = c.keys; *k; ++k) {
            // Delete is a key press the field handles itself; all other keys arrive as typed
            // characters.
            if (*k == DeleteKey)
                PressKey(VK_DELETE);
            else
                TypeChars(std::string(1, *k));
        }
        EXPECT_EQ(form.mac.text(), c.expected);
        EXPECT_EQ(winui::WindowText(form.mac.hwnd()), c.expected);
        EXPECT_EQ(form.caret(), c.caret);
        std::string start = c.start[0] ? c.start : Holes;
        // modified is set only when a key really changed the value: refused keys, Backspace at the
        // start and typing or Delete at the end leave it clear.
        EXPECT_EQ(form.mac.modified(), start != c.expected);
    }
}

TEST(MaskEdit, SetTextFillsThePositionsInOrder) {
    const struct {
        const char *text;
        const char *shown;
    } cases[] = {
        {Mac, Mac},
        {"", Holes},
        {"020000000001", Mac},
        {"02:__:00", "02:__:00:__:__:__"},
        {"0A-1b-2C-3d-4E-5f", "0A:1b:2C:3d:4E:5f"},
        {"02:00:00:00:00:01:99", Mac},
        {"zz", Holes},
    };
    MaskForm form;
    int changes = 0;
    form.mac.onChange = [&] { ++changes; };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        form.mac.setText(c.text);
        EXPECT_EQ(form.mac.text(), c.shown);
        EXPECT_EQ(form.mac.hasHole(), std::string(c.shown).find('_') != std::string::npos);
        EXPECT_FALSE(form.mac.modified());
    }
    // The exact number of onChange calls is not checked: they come from the edit's change
    // notification.
    EXPECT_GE(changes, 1);
}

void PutOnClipboard(HWND owner, const std::string &text) {
    ASSERT_TRUE(OpenClipboard(owner));
    EmptyClipboard();
    // The memory must be movable for SetClipboardData, and afterwards it belongs to the clipboard,
    // so it is not freed here.
    HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    memcpy(GlobalLock(mem), text.c_str(), text.size() + 1);
    GlobalUnlock(mem);
    SetClipboardData(CF_TEXT, mem);
    CloseClipboard();
}

TEST(MaskEdit, PastingFillsFromTheCaret) {
    MaskForm form;
    form.mac.setText(Mac);
    // All 17 positions selected: the paste first turns them into holes, then fills from 0.
    form.enterField(0, 17);
    PutOnClipboard(form.hwnd(), "aa:bb:cc:dd:ee:ff");
    // Character 22 is the one Ctrl+V types; the field passes it to the edit, which turns it into a
    // paste.
    TypeChars("\x16"); // Ctrl+V
    EXPECT_EQ(form.mac.text(), "aa:bb:cc:dd:ee:ff");
    EXPECT_TRUE(form.mac.modified());

    SendMessageA(form.mac.hwnd(), EM_SETSEL, 3, 3);
    PutOnClipboard(form.hwnd(), "12");
    TypeChars("\x16");
    EXPECT_EQ(form.mac.text(), "aa:12:cc:dd:ee:ff");
    // "12" fills positions 3 and 4; the caret steps over the colon after them to 6.
    EXPECT_EQ(form.caret(), 6);
}

TEST(MaskEdit, LeavingAChangedFieldWithAHoleIsRefused) {
    winui::ModalScript script;
    MaskForm form;
    form.mac.setText(Mac);
    form.enterField(6, 6);
    TypeChars("\b");
    // Backspace from 6 steps back over the colon at 5 and clears position 4.
    ASSERT_EQ(form.mac.text(), "02:0_:00:00:00:01");
    PressKey(VK_TAB);
    ASSERT_EQ(script.seen().size(), 1u);
    const winui::ModalRequest &box = script.seen()[0];
    EXPECT_EQ(box.text, "Invalid input value.  Use escape key to abandon changes");
    EXPECT_EQ(box.icon, winui::BoxIcon::Error);
    EXPECT_EQ(box.caption, winui::app().title());
    EXPECT_TRUE(form.mac.focused());
    // The caret was put on the first hole, position 4.
    EXPECT_EQ(form.caret(), 4); // on the hole

    // Filled again, the field can be left.
    TypeChars("7");
    PressKey(VK_TAB);
    EXPECT_TRUE(form.next.focused());
    EXPECT_EQ(script.seen().size(), 1u);
    EXPECT_EQ(form.mac.text(), "02:07:00:00:00:01");
}

TEST(MaskEdit, AnUnchangedFieldWithAHoleCanBeLeft) {
    winui::ModalScript script;
    MaskForm form;
    form.mac.setText("02:00");
    form.enterField(0, 0);
    // A colon at position 0 has no colon at or just before it, so it is refused and modified stays
    // false, although "02:00" has holes.
    TypeChars(":"); // moves nothing, changes nothing
    PressKey(VK_TAB);
    EXPECT_TRUE(form.next.focused());
    EXPECT_TRUE(script.seen().empty());
}

TEST(MaskEdit, EscapeAfterARefusalRestoresTheValueFromBeforeTheChange) {
    winui::ModalScript script;
    MaskForm form;
    form.mac.setText(Mac);
    form.enterField(0, 17);
    // The first digit turns the whole selection into holes, so "12:__:__:__:__:__" is left with
    // holes and marked modified.
    TypeChars("12");
    PressKey(VK_TAB); // refused, back in the field
    ASSERT_EQ(script.seen().size(), 1u);
    ASSERT_TRUE(form.mac.focused());
    // The changed field takes Escape for itself, so it restores the value from before the typing
    // and Cancel is not pressed; taking the focus back after the refusal did not replace that
    // value.
    PressKey(VK_ESCAPE);
    EXPECT_EQ(form.mac.text(), Mac);
    EXPECT_FALSE(form.mac.modified());
    EXPECT_EQ(form.cancelClicks, 0);
    // Restored and unchanged, the field can be left.
    PressKey(VK_TAB);
    EXPECT_TRUE(form.next.focused());
    EXPECT_EQ(script.seen().size(), 1u);
}

TEST(MaskEdit, EscapeRestoresAChangedFieldAndOtherwisePressesCancel) {
    MaskForm form;
    form.mac.setText(Mac);
    std::string afterFirstEscape;
    int cancelsAfterFirst = -1;
    // showModal runs its own message loop, so the keys are posted to run inside it.
    winui::app().post([&] {
        form.mac.setFocus();
        SendMessageA(form.mac.hwnd(), EM_SETSEL, 0, 0);
        TypeChars("ab");
        PressKey(VK_ESCAPE);
        afterFirstEscape = form.mac.text();
        cancelsAfterFirst = form.cancelClicks;
        PressKey(VK_ESCAPE);
        if (!form.modalResult())
            form.setModalResult(99);
    });
    EXPECT_EQ(form.showModal(), IDCANCEL);
    EXPECT_EQ(afterFirstEscape, Mac);
    EXPECT_EQ(cancelsAfterFirst, 0);
    EXPECT_EQ(form.cancelClicks, 1);
}

// The real error box, answered with Enter from another thread: the focus
// is back in the field once it has closed.
TEST(MaskEdit, TheRealBoxGivesTheFocusBackToTheField) {
    // No modal hook is installed, so the real system message box is shown.
    ASSERT_FALSE(winui::HasModalHook());
    MaskForm form;
    form.mac.setText(Mac);
    form.enterField(0, 17);
    TypeChars("1");
    std::string title = winui::app().title();
    std::atomic<bool> answered{false};
    std::thread helper([&] {
        // Polls for up to 500 times 10 milliseconds for a visible standard dialog ("#32770") with
        // the application's title, then answers it with Enter.
        for (int i = 0; i < 500 && !answered; ++i) {
            HWND box = FindWindowA("#32770", title.c_str());
            if (box && IsWindowVisible(box)) {
                PostMessageA(box, WM_KEYDOWN, VK_RETURN, 0);
                PostMessageA(box, WM_KEYUP, VK_RETURN, 0xC0000001);
                answered = true;
            } else {
                Sleep(10);
            }
        }
    });
    // Tab blocks inside the box's own loop until the helper's Enter closes it.
    PressKey(VK_TAB);
    helper.join();
    EXPECT_TRUE(answered);
    EXPECT_TRUE(form.mac.focused());
    // The box took the focus to the form when it closed; the field took it back and still holds
    // what was typed.
    EXPECT_EQ(form.mac.text(), "1_:__:__:__:__:__");
}

} // namespace
