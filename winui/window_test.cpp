// The window tree, the dialog keys, key filters, timers and posted calls,
// driven through real window messages as the user's keys would send them.
#include "winui/app.h"
#include "winui/button.h"
#include "winui/edit.h"
#include "winui/form.h"
#include "winui/memo.h"
#include "winui/msgbox.h"
#include "winui/panel.h"
#include "winui/timer.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

using winui::Align;

// Every test form shares one class name and a 300 by 200 client area, which the alignment test's
// expected bounds are worked out from.
winui::FormSettings Settings(const char *caption, winui::BorderStyle border) {
    winui::FormSettings s;
    s.className = "TfrmWindowTest";
    s.caption = caption;
    s.clientWidth = 300;
    s.clientHeight = 200;
    s.border = border;
    s.position = winui::Position::ScreenCenter;
    return s;
}

// A key as the keyboard sends it to the focused control.
void PressKey(WPARAM vk) {
    HWND focus = GetFocus();
    // A failing ASSERT returns only from this helper, so the test goes on without the key.
    ASSERT_NE(focus, nullptr);
    // Posted rather than sent, so the key goes through the application's message processing as a
    // typed key would. The key-up lParam sets the previous-state and transition bits above a
    // repeat count of 1.
    PostMessageA(focus, WM_KEYDOWN, vk, 1);
    PostMessageA(focus, WM_KEYUP, vk, 0xC0000001);
    winui::app().processMessages();
}

void TypeChars(HWND hwnd, const std::string &chars) {
    for (char c : chars)
        PostMessageA(hwnd, WM_CHAR, static_cast<unsigned char>(c), 1);
    winui::app().processMessages();
}

// A form of nested containers: Tab order and reflection go through them.
struct NestedForm : winui::Form {
    // The tree is form, then first and outer, inner inside outer holding second and button, then
    // last. doCreate runs once every child exists.
    NestedForm() {
        create(Settings("Nested", winui::BorderStyle::Dialog));
        first.create(*this, {.bounds = {10, 10, 100, 20}});
        outer.create(*this, {.bounds = {10, 40, 280, 100}});
        inner.create(outer, {.bounds = {5, 5, 250, 80}});
        second.create(inner, {.bounds = {5, 5, 100, 20}});
        button.create(inner, {.caption = "Go", .bounds = {5, 35, 75, 23}});
        last.create(*this, {.bounds = {10, 160, 100, 20}});
        doCreate();
    }
    winui::Edit first;
    winui::Panel outer, inner;
    winui::Edit second;
    winui::Button button;
    winui::Edit last;
};

TEST(WindowTree, ButtonInsideNestedPanelsGetsItsClick) {
    NestedForm form;
    int clicks = 0;
    form.button.onClick = [&] { ++clicks; };
    // BM_CLICK makes the button send WM_COMMAND to its parent, the inner panel, whose container
    // handling passes it to the button's object.
    SendMessageA(form.button.hwnd(), BM_CLICK, 0, 0);
    EXPECT_EQ(clicks, 1);
    // form() climbs past both panels to the form itself.
    EXPECT_EQ(form.button.form(), &form);
    // A disabled button answers neither the user nor click().
    form.button.setEnabled(false);
    form.button.click();
    EXPECT_EQ(clicks, 1);
}

TEST(WindowTree, EditInsideAPanelReportsItsChanges) {
    NestedForm form;
    std::vector<std::string> seen;
    form.second.onChange = [&] { seen.push_back(form.second.text()); };
    form.second.setText("abc");
    EXPECT_EQ(seen, std::vector<std::string>{"abc"});
}

TEST(WindowTree, TabWalksThroughNestedPanelsInCreationOrder) {
    NestedForm form;
    // The form is shown and brought to the foreground, so focus can be set and Tab reaches it.
    form.show();
    SetForegroundWindow(form.hwnd());
    form.first.setFocus();
    // Starting at first, Tab goes into inner's children, out to last, and wraps round to first;
    // the panels themselves never get the focus.
    const winui::Control *order[] = {&form.second, &form.button, &form.last, &form.first};
    for (const winui::Control *expected : order) {
        PressKey(VK_TAB);
        EXPECT_TRUE(expected->focused()) << "focus is on " << GetFocus();
    }
}

TEST(WindowTree, AlignmentPlacesTopBottomLeftRightAndClient) {
    winui::Form form;
    form.create(Settings("Align", winui::BorderStyle::Sizeable));
    winui::Panel top, bottom, left, right, client, loose;
    // Top and Bottom children give only a height, Left and Right only a width, since realign fills
    // in the other size.
    top.create(form, {.bounds = {0, 0, 0, 30}, .align = Align::Top});
    bottom.create(form, {.bounds = {0, 0, 0, 40}, .align = Align::Bottom});
    left.create(form, {.bounds = {0, 0, 50, 0}, .align = Align::Left});
    right.create(form, {.bounds = {0, 0, 60, 0}, .align = Align::Right});
    client.create(form, {.align = Align::Client});
    loose.create(form, {.bounds = {7, 8, 9, 10}});
    form.realign();
    // With a 300 by 200 client, top takes rows 0 to 30 and bottom rows 160 to 200, leaving 130
    // rows. Left takes columns 0 to 50 and right columns 240 to 300. Client gets the 190 by 130
    // left over, at (50, 30).
    struct Case {
        const char *name;
        const winui::Panel &panel;
        winui::Bounds expected;
    } cases[] = {
        {"top", top, {0, 0, 300, 30}},          {"bottom", bottom, {0, 160, 300, 40}},
        {"left", left, {0, 30, 50, 130}},       {"right", right, {240, 30, 60, 130}},
        {"client", client, {50, 30, 190, 130}}, {"none", loose, {7, 8, 9, 10}},
    };
    for (const Case &c : cases) {
        winui::Bounds b = c.panel.bounds();
        EXPECT_EQ(b.left, c.expected.left) << c.name;
        EXPECT_EQ(b.top, c.expected.top) << c.name;
        EXPECT_EQ(b.width, c.expected.width) << c.name;
        EXPECT_EQ(b.height, c.expected.height) << c.name;
    }
    // A hidden child gives its place up; a minimum height is kept.
    top.setVisible(false);
    bottom.setMinSize(0, 50);
    form.realign();
    // With top hidden, the 130 rows become 150 and start at row 0.
    EXPECT_EQ(left.bounds().top, 0);
    EXPECT_EQ(bottom.bounds().height, 50);
}

// A dialog with an edit and the buttons the test asks for.
struct KeyForm : winui::Form {
    // withDefault and withCancel decide whether OK and Cancel answer Enter and Escape; the
    // buttons' modal results are what showModal then returns.
    KeyForm(bool withDefault, bool withCancel) {
        create(Settings("Keys", winui::BorderStyle::Dialog));
        edit.create(*this, {.bounds = {10, 10, 100, 20}});
        memo.create(*this, {.bounds = {10, 40, 200, 60}});
        ok.create(*this, {.caption = "OK",
                          .bounds = {10, 150, 75, 23},
                          .isDefault = withDefault,
                          .modalResult = IDOK});
        cancel.create(*this, {.caption = "Cancel",
                              .bounds = {100, 150, 75, 23},
                              .isCancel = withCancel,
                              .modalResult = IDCANCEL});
        ok.onClick = [this] { ++okClicks; };
        cancel.onClick = [this] { ++cancelClicks; };
        doCreate();
    }
    winui::Edit edit;
    winui::Memo memo;
    winui::Button ok, cancel;
    int okClicks = 0;
    int cancelClicks = 0;
};

// Runs the form modally and feeds it keys from inside its modal loop; when
// the keys did not end it, a result of 99 does.
int ModalWithKeys(KeyForm &form, winui::Control &target, std::vector<WPARAM> keys) {
    // keys is copied into the call, which runs from inside showModal's loop once the form is up.
    // form and target outlive it, because the call itself ends the loop.
    winui::app().post([&form, &target, keys] {
        target.setFocus();
        for (WPARAM k : keys) {
            // Stops feeding keys once one has ended the form, so that no key reaches a closing
            // form.
            if (form.modalResult())
                break;
            PressKey(k);
        }
        if (!form.modalResult())
            form.setModalResult(99);
    });
    return form.showModal();
}

TEST(DialogKeys, EnterPressesTheDefaultAndEscapeTheCancelButton) {
    {
        KeyForm form(true, true);
        // Enter in the edit presses OK once, and OK's IDOK ends the modal loop.
        EXPECT_EQ(ModalWithKeys(form, form.edit, {VK_RETURN}), IDOK);
        EXPECT_EQ(form.okClicks, 1);
    }
    {
        KeyForm form(true, true);
        // Escape presses Cancel once, and its IDCANCEL becomes the result.
        EXPECT_EQ(ModalWithKeys(form, form.edit, {VK_ESCAPE}), IDCANCEL);
        EXPECT_EQ(form.cancelClicks, 1);
    }
}

TEST(DialogKeys, NeitherKeyDoesAnythingWhereTheFormHasNoSuchButton) {
    KeyForm form(false, false);
    // With neither an isDefault nor an isCancel button, neither key closes the form, so the
    // fallback 99 comes back and no click is counted.
    EXPECT_EQ(ModalWithKeys(form, form.edit, {VK_RETURN, VK_ESCAPE}), 99);
    EXPECT_EQ(form.okClicks, 0);
    EXPECT_EQ(form.cancelClicks, 0);
}

TEST(DialogKeys, DisabledDefaultButtonIsNotPressed) {
    KeyForm form(true, true);
    form.ok.setEnabled(false);
    // A disabled default button is skipped, not clicked, so Enter leaves the form open.
    EXPECT_EQ(ModalWithKeys(form, form.edit, {VK_RETURN}), 99);
    EXPECT_EQ(form.okClicks, 0);
}

TEST(KeyFilters, DigitsOnlyKeepsDigitsAndBackspace) {
    KeyForm form(false, false);
    form.edit.setKeyFilter(winui::KeyFilter::DigitsOnly);
    // Letters, '-', space and '+' are dropped, and the backspace removes the 2 typed before it:
    // "1", "12", "1", "13", "134".
    TypeChars(form.edit.hwnd(), "1a-2\b3 +4");
    EXPECT_EQ(form.edit.text(), "134");
}

TEST(KeyFilters, EnterInAMemoIsSwallowedAndPressesNothing) {
    KeyForm form(true, true);
    form.memo.setKeyFilter(winui::KeyFilter::NoReturn);
    form.memo.setText("line");
    // With NoReturn, Enter in the memo neither adds a line nor reaches the default OK button, so
    // the form stays open and the text stays "line".
    EXPECT_EQ(ModalWithKeys(form, form.memo, {VK_RETURN}), 99);
    EXPECT_EQ(form.okClicks, 0);
    EXPECT_EQ(form.memo.text(), "line");
}

TEST(KeyFilters, OnKeyPressCanChangeOrDropACharacter) {
    KeyForm form(false, false);
    // key is passed by reference: setting it to 0 drops the character, and any other value
    // replaces it.
    form.edit.onKeyPress = [](char &key) {
        if (key == 'x')
            key = 0;
        else if (key >= 'a' && key <= 'f')
            key = static_cast<char>(key - 'a' + 'A');
    };
    // "axbz" runs as: a becomes A, x is dropped, b becomes B, and z is left alone, giving "ABz".
    TypeChars(form.edit.hwnd(), "axbz");
    EXPECT_EQ(form.edit.text(), "ABz");
}

// While a real message box waits for the user, a timer ticks and a posted
// call runs; the timer then closes the box.
struct BoxWait {
    // Counted by the timer, while postedRan is set by the posted call; both are read by the timer
    // callback, and boxWait is reset at the start of each run.
    int ticks = 0;
    bool postedRan = false;
} boxWait;

// "#32770" is the system dialog class that message boxes use. Posting IDOK closes the box, and
// returning TRUE lets the enumeration go on over the thread's other windows.
BOOL CALLBACK CloseBox(HWND hwnd, LPARAM) {
    char cls[16] = {};
    GetClassNameA(hwnd, cls, sizeof cls);
    if (lstrcmpA(cls, "#32770") == 0)
        PostMessageA(hwnd, WM_COMMAND, IDOK, 0);
    return TRUE;
}

TEST(TimersAndPostedCalls, RunWhileAModalBoxIsOpen) {
    boxWait = BoxWait();
    winui::Timer timer;
    timer.setInterval(20);
    timer.onTimer = [&] {
        ++boxWait.ticks;
        // The box closes at the third tick and only once the posted call has run, so its closing
        // shows that both ran while the box's own loop had control.
        if (boxWait.ticks == 3 && boxWait.postedRan)
            EnumThreadWindows(GetCurrentThreadId(), CloseBox, 0);
    };
    timer.setEnabled(true);
    winui::app().post([] { boxWait.postedRan = true; });
    // Returns only once the box is closed, which here only the timer can do.
    winui::ShowInformation("Waiting for the timer");
    timer.setEnabled(false);
    EXPECT_TRUE(boxWait.postedRan);
    EXPECT_GE(boxWait.ticks, 3);
}

TEST(TimersAndPostedCalls, DisabledTimerDoesNotTick) {
    winui::Timer idle, stopper;
    int idleTicks = 0;
    bool stopped = false;
    idle.setInterval(1);
    idle.onTimer = [&] { ++idleTicks; };
    // Enabled and disabled again before any message is pumped, so its 1 ms interval never has a
    // chance to fire.
    idle.setEnabled(true);
    idle.setEnabled(false);
    stopper.setInterval(50);
    stopper.onTimer = [&] { stopped = true; };
    // The 50 ms stopper bounds how long the loop waits for a stray tick from idle.
    stopper.setEnabled(true);
    MSG msg;
    // DispatchWithDialogKeys delivers the timer messages until the stopper has fired or the queue
    // ends.
    while (!stopped && GetMessageA(&msg, nullptr, 0, 0) > 0)
        winui::DispatchWithDialogKeys(msg);
    EXPECT_EQ(idleTicks, 0);
}

TEST(TimersAndPostedCalls, CallsPostedFromAnotherThreadArriveInOrder) {
    const int count = 2000;
    std::vector<int> got;
    // The application object belongs to the thread that first asks for it:
    // this one, not the poster (ctest runs this test in a process of its own).
    winui::app();
    // Posts 2000 calls while this thread is already pumping, so calls arrive both before and
    // during the loop.
    std::thread poster([&] {
        for (int i = 0; i < count; ++i)
            winui::app().post([&got, i] { got.push_back(i); });
    });
    MSG msg;
    // Runs until every call has arrived; GetMessageA at 0 or below, on quit or error, ends it
    // early, and the size check below then fails.
    while (static_cast<int>(got.size()) < count && GetMessageA(&msg, nullptr, 0, 0) > 0)
        winui::DispatchWithDialogKeys(msg);
    poster.join();
    ASSERT_EQ(static_cast<int>(got.size()), count);
    // ASSERT stops at the first call out of order instead of reporting every index after it.
    for (int i = 0; i < count; ++i)
        ASSERT_EQ(got[i], i);
}

// Many calls share one wake message; a call that runs a loop of its own (a
// message box, say) still sees the calls behind it, in order.
TEST(TimersAndPostedCalls, CallsBehindACallThatRunsALoopRunInsideItInOrder) {
    // The first call pushes 1 and queues 4 behind the already queued 2 and 3. Its own loop then
    // runs 2, 3 and 4 before it pushes 5, so the order is 1 to 5.
    std::vector<int> got;
    winui::app().post([&got] {
        got.push_back(1);
        winui::app().post([&got] { got.push_back(4); });
        MSG msg;
        // This inner loop, not the outer one, runs calls 2, 3 and 4.
        while (got.size() < 4 && GetMessageA(&msg, nullptr, 0, 0) > 0)
            winui::DispatchWithDialogKeys(msg);
        got.push_back(5);
    });
    winui::app().post([&got] { got.push_back(2); });
    winui::app().post([&got] { got.push_back(3); });
    MSG msg;
    // The outer loop stops once 5 is in, the last step of the first call.
    while (got.size() < 5 && GetMessageA(&msg, nullptr, 0, 0) > 0)
        winui::DispatchWithDialogKeys(msg);
    EXPECT_EQ(got, (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST(TimersAndPostedCalls, CallsAreDroppedOnceTheProgramBeginsToEnd) {
    bool ran = false;
    // Queued before terminate(), yet dropped all the same, along with the call posted after it.
    winui::app().post([&] { ran = true; });
    winui::app().terminate();
    winui::app().post([&] { ran = true; });
    // The loop drains the queue up to the quit the end posted.
    EXPECT_EQ(winui::app().run(), 0);
    EXPECT_FALSE(ran);
}

} // namespace
