// The spin edit driven through its arrows, the Up and Down keys and typing.
#include "testsupport/test_input.h"
#include "winui/form.h"
#include "winui/spinedit.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

namespace {

using winui_test::PressKey;
using winui_test::TypeChars;

// The form is brought to the front so that the clicks and key presses of the tests reach it.
struct SpinForm : winui::Form {
    SpinForm() {
        winui::FormSettings s;
        s.className = "TfrmSpinEditTest";
        s.caption = "Spin";
        s.clientWidth = 200;
        s.clientHeight = 60;
        s.border = winui::BorderStyle::Dialog;
        s.position = winui::Position::ScreenCenter;
        create(s);
        spin.create(*this, {.bounds = {10, 10, 100, 21}});
        doCreate();
        winui_test::ShowInFront(hwnd());
    }
    winui::SpinEdit spin;
};

// How a step is made: a click on an arrow, or the Up or Down key.
enum class Step { UpArrow, DownArrow, UpKey, DownKey };

// The arrows are clicked halfway across their width, a quarter of the way down for the upper one
// and three quarters down for the lower. The keys first need the focus on the edit, because the
// up-down takes Up and Down only as its buddy.
void DoStep(winui::SpinEdit &spin, Step step) {
    RECT r{};
    GetClientRect(spin.arrows(), &r);
    switch (step) {
    case Step::UpArrow:
        winui_test::ClickAt(spin.arrows(), r.right / 2, r.bottom / 4);
        break;
    case Step::DownArrow:
        winui_test::ClickAt(spin.arrows(), r.right / 2, r.bottom * 3 / 4);
        break;
    case Step::UpKey:
        spin.setFocus();
        PressKey(VK_UP);
        break;
    case Step::DownKey:
        spin.setFocus();
        PressKey(VK_DOWN);
        break;
    }
}

// The cases cross zero and pass 65535, so there is no bound from the up-down's own range. The
// empty text reads as 0 and steps to 1, and the blanks around " 7 " are ignored. At INT_MAX and
// INT_MIN the text stays as it was.
TEST(SpinEdit, StepsByOneWithoutAnyBound) {
    const struct {
        const char *start;
        Step step;
        const char *expected;
    } cases[] = {
        {"0", Step::DownArrow, "-1"},
        {"65535", Step::UpArrow, "65536"},
        {"-1", Step::UpArrow, "0"},
        {"100", Step::UpArrow, "101"},
        {"1812", Step::UpKey, "1813"},
        {"0", Step::DownKey, "-1"},
        {"", Step::UpArrow, "1"},
        {" 7 ", Step::DownArrow, "6"},
        {"2147483647", Step::UpArrow, "2147483647"},
        {"-2147483648", Step::DownArrow, "-2147483648"},
    };
    SpinForm form;
    std::vector<std::string> changes;
    form.spin.onChange = [&] { changes.push_back(form.spin.text()); };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.start) + " step " + std::to_string(static_cast<int>(c.step)));
        form.spin.setText(c.start);
        // setText itself raises onChange, so the list is emptied after it and holds only what the
        // step reports.
        changes.clear();
        DoStep(form.spin, c.step);
        EXPECT_EQ(form.spin.text(), c.expected);
        std::vector<std::string> expectedChanges;
        // A step that leaves the text unchanged, at either end of int, must report nothing. Any
        // other step reports exactly one change, the new text.
        if (std::string(c.expected) != c.start)
            expectedChanges.push_back(c.expected);
        EXPECT_EQ(changes, expectedChanges);
    }
}

TEST(SpinEdit, ValueReadsTheTextAndTheDigitFilterHoldsForTyping) {
    SpinForm form;
    const struct {
        const char *text;
        int value;
    } cases[] = {{"42", 42}, {" -3 ", -3}, {"", 0}, {"1a", 0}, {"99999999999", 0}};
    for (const auto &c : cases) {
        form.spin.setText(c.text);
        EXPECT_EQ(form.spin.value(), c.value) << c.text;
    }
    form.spin.setValue(-12);
    EXPECT_EQ(form.spin.text(), "-12");

    form.spin.setKeyFilter(winui::KeyFilter::DigitsOnly);
    form.spin.setText("");
    form.spin.setFocus();
    // With digits only, 'a', '-', '+' and the blank are dropped, and the backspace removes the 2.
    // That leaves 1, 3 and 4.
    TypeChars("1a-2\b3+ 4");
    EXPECT_EQ(form.spin.text(), "134");
    EXPECT_EQ(form.spin.value(), 134);
}

} // namespace
