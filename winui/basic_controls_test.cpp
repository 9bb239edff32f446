// Labels, check boxes, radio buttons, combo boxes and group boxes, driven
// through the messages a user's clicks and keys send.
#include "testsupport/test_input.h"
#include "testsupport/window_pixels.h"
#include "winui/button.h"
#include "winui/checkbox.h"
#include "winui/combobox.h"
#include "winui/edit.h"
#include "winui/error.h"
#include "winui/form.h"
#include "winui/groupbox.h"
#include "winui/label.h"
#include "winui/panel.h"
#include "winui/radiobutton.h"
#include "winui/spinedit.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

namespace {

using winui_test::PressKey;
using winui_test::TypeChars;

// Radio buttons on the form and in a group box, a group box holding a
// button, a check box, a label, an edit, a spin edit and a panel with an
// edit of its own.
struct BasicForm : winui::Form {
    BasicForm() {
        winui::FormSettings s;
        s.className = "TfrmBasicControlsTest";
        s.caption = "Basic";
        s.clientWidth = 420;
        s.clientHeight = 320;
        s.border = winui::BorderStyle::Dialog;
        s.position = winui::Position::ScreenCenter;
        create(s);
        // The label's "&Name:" mnemonic together with setFocusControl lets Alt+N focus name, as
        // the Label test checks.
        nameLabel.create(*this, {.caption = "&Name:", .bounds = {10, 12, 50, 16}});
        name.create(*this, {.bounds = {70, 10, 120, 21}});
        nameLabel.setFocusControl(&name);
        other.create(*this, {.bounds = {200, 10, 120, 21}});
        check.create(*this, {.caption = "&Check", .bounds = {10, 40, 100, 20}});
        // first starts checked; first, second and third form the form's radio set, while inA and
        // inB inside the group form a separate one.
        first.create(*this, {.caption = "First", .bounds = {10, 65, 100, 20}, .checked = true});
        second.create(*this, {.caption = "Second", .bounds = {10, 85, 100, 20}});
        third.create(*this, {.caption = "Third", .bounds = {10, 105, 100, 20}});
        combo.create(
            *this,
            {.bounds = {10, 135, 150, 21}, .items = {"MD5", "PEAP", "TTLS"}, .itemIndex = 0});
        // The group box holds one control of each kind, and inPanel holds deepEdit, two parents
        // below the form, for the notification and enabling tests.
        group.create(*this, {.caption = "Phase2", .bounds = {200, 40, 210, 270}});
        inA.create(group, {.caption = "In A", .bounds = {10, 20, 90, 20}, .checked = true});
        inB.create(group, {.caption = "In B", .bounds = {100, 20, 90, 20}});
        inButton.create(group, {.caption = "Go", .bounds = {10, 45, 75, 23}});
        inCheck.create(group, {.caption = "Box", .bounds = {10, 75, 100, 20}});
        inLabel.create(group, {.caption = "Inner auth:", .bounds = {10, 100, 100, 16}});
        inEdit.create(group, {.bounds = {10, 120, 120, 21}});
        inSpin.create(group, {.bounds = {10, 150, 80, 21}});
        inPanel.create(group, {.bounds = {10, 180, 180, 60}});
        deepEdit.create(inPanel, {.bounds = {5, 5, 100, 21}});
        doCreate();
    }
    winui::Label nameLabel;
    winui::Edit name, other;
    winui::CheckBox check;
    winui::RadioButton first, second, third;
    winui::ComboBox combo;
    winui::GroupBox group;
    winui::RadioButton inA, inB;
    winui::Button inButton;
    winui::CheckBox inCheck;
    winui::Label inLabel;
    winui::Edit inEdit;
    winui::SpinEdit inSpin;
    winui::Panel inPanel;
    winui::Edit deepEdit;
};

void Click(const winui::Control &c) {
    // BM_CLICK makes the button act as if clicked by the user, so the same notification a mouse
    // click sends reaches the form.
    SendMessageA(c.hwnd(), BM_CLICK, 0, 0);
}

bool HasTabStop(const winui::Control &c) {
    // Reads the WS_TABSTOP bit straight from the window style, not from any state kept by the
    // control object.
    return (GetWindowLongPtrA(c.hwnd(), GWL_STYLE) & WS_TABSTOP) != 0;
}

TEST(Label, ItsMnemonicFocusesTheControlItNames) {
    BasicForm form;
    EXPECT_EQ(form.nameLabel.caption(), "&Name:");
    form.name.setText("abc");
    winui_test::ShowInFront(form.hwnd());
    form.other.setFocus();
    winui_test::PressAlt('n');
    ASSERT_TRUE(form.name.focused());
    DWORD start = 0, end = 0;
    // EM_GETSEL writes the selection's start and end into the two DWORDs; 0 and 3 mean the three
    // characters of "abc" are all selected when the mnemonic focuses the edit.
    SendMessageA(form.name.hwnd(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 3u);
    // A disabled control is not focused by it.
    form.other.setFocus();
    form.name.setEnabled(false);
    winui_test::PressAlt('n');
    EXPECT_TRUE(form.other.focused());
}

TEST(Label, WrapsOnlyWhenAsked) {
    BasicForm form;
    winui::Label wrapped, single;
    wrapped.create(form, {.caption = "Tip: a long text", .wordWrap = true});
    single.create(form, {.caption = "one line"});
    // The static control's type is a value, not a set of flags, so it is masked with SS_TYPEMASK
    // before comparing: SS_LEFT wraps words, SS_LEFTNOWORDWRAP keeps one line.
    EXPECT_EQ(GetWindowLongPtrA(wrapped.hwnd(), GWL_STYLE) & SS_TYPEMASK, SS_LEFT);
    EXPECT_EQ(GetWindowLongPtrA(single.hwnd(), GWL_STYLE) & SS_TYPEMASK, SS_LEFTNOWORDWRAP);
}

TEST(CheckBox, UserClicksAndStatesSetByProgramRunOnClick) {
    BasicForm form;
    std::vector<bool> seen;
    form.check.onClick = [&] { seen.push_back(form.check.checked()); };
    Click(form.check);
    Click(form.check);
    form.check.setChecked(true);
    form.check.setChecked(true); // no change: no click
    form.check.setChecked(false);
    // Two clicks give true and false; the setChecked calls add true and false, and the repeated
    // true adds nothing.
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true, false}));
}

// An edit, then a check box or a pair of radio buttons, with or without a
// caption of their own (a separate label names them in the programs).
struct CheckForm : winui::Form {
    CheckForm(bool radio, const std::string &caption) {
        create(
            {.className = "TfrmCheckFocusTest", .caption = "Focus", .width = 300, .height = 160});
        before.create(*this, {.bounds = {10, 10, 120, 21}});
        if (radio) {
            // Both radio buttons get the same caption; only the first, which starts checked, is
            // the one the test tabs to.
            first.create(*this, {.caption = caption, .bounds = {10, 40, 20, 17}, .checked = true});
            second.create(*this, {.caption = caption, .bounds = {10, 62, 20, 17}});
            shown = &first;
        } else {
            check.create(*this, {.caption = caption, .bounds = {10, 40, 20, 17}});
            shown = &check;
        }
        // A captioned control is widened from 20 to 120 pixels; a captionless one stays 20 wide,
        // so only its box is shown.
        if (!caption.empty())
            shown->setBounds({10, 40, 120, 17});
        doCreate();
    }
    winui::Edit before;
    winui::CheckBox check;
    winui::RadioButton first, second;
    winui::Control *shown = nullptr;
};

// Tab to a check box or radio button shows that it has the focus, whether
// or not it has a caption, and goes on showing it whole after Space (as a
// fresh painting shows it); Tab away takes the mark off again.
TEST(CheckControls, ShowTheFocusWithOrWithoutACaption) {
    const struct {
        bool radio;
        const char *caption;
    } cases[] = {{false, ""}, {true, ""}, {false, "Box"}, {true, "Radio"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.radio ? "radio button " : "check box ") + "\"" + c.caption +
                     "\"");
        CheckForm form(c.radio, c.caption);
        winui_test::ShowInFront(form.hwnd());
        form.before.setFocus();
        const HWND button = form.shown->hwnd();
        // The pixels of the unfocused control, the baseline for the comparisons that follow.
        const std::vector<COLORREF> unfocused = winui_test::OnScreen(button);
        PressKey(VK_TAB);
        ASSERT_TRUE(form.shown->focused());
        EXPECT_NE(winui_test::OnScreen(button), unfocused) << "tabbed to";
        PressKey(VK_SPACE);
        const std::vector<COLORREF> pressed = winui_test::OnScreen(button);
        // A forced repaint must give the same pixels as the state right after Space; otherwise
        // Space left the focus mark partly drawn.
        InvalidateRect(button, nullptr, TRUE);
        EXPECT_EQ(winui_test::OnScreen(button), pressed) << "the mark is whole after Space";
        PressKey(VK_TAB);
        ASSERT_TRUE(form.before.focused());
        EXPECT_NE(winui_test::OnScreen(button), pressed) << "after Space";
        // Only a radio button returns to its first look: Space leaves an already checked radio
        // checked, while it toggles a check box, whose picture then stays different.
        if (c.radio) {
            EXPECT_EQ(winui_test::OnScreen(button), unfocused) << "left";
        }
    }
}

TEST(RadioButton, OneCheckedPerParent) {
    BasicForm form;
    int firstClicks = 0, secondClicks = 0, thirdClicks = 0;
    form.first.onClick = [&] { ++firstClicks; };
    form.second.onClick = [&] { ++secondClicks; };
    form.third.onClick = [&] { ++thirdClicks; };
    auto states = [&] {
        return std::vector<bool>{form.first.checked(), form.second.checked(), form.third.checked(),
                                 form.inA.checked(), form.inB.checked()};
    };
    // Order: first, second, third, then the group's inA and inB.
    EXPECT_EQ(states(), (std::vector<bool>{true, false, false, true, false}));

    Click(form.second);
    EXPECT_EQ(states(), (std::vector<bool>{false, true, false, true, false}));
    EXPECT_EQ(secondClicks, 1);
    Click(form.second); // already checked: nothing runs
    EXPECT_EQ(secondClicks, 1);

    // Setting a state by program also runs the newly checked button's onClick; the button it
    // unchecks runs nothing.
    form.third.setChecked(true);
    EXPECT_EQ(states(), (std::vector<bool>{false, false, true, true, false}));
    EXPECT_EQ(thirdClicks, 1);
    EXPECT_EQ(firstClicks, 0);

    // The group box's radio buttons are a set of their own.
    Click(form.inB);
    EXPECT_EQ(states(), (std::vector<bool>{false, false, true, false, true}));

    // Tab stops only at the checked one.
    EXPECT_TRUE(HasTabStop(form.third));
    EXPECT_FALSE(HasTabStop(form.first));
    EXPECT_FALSE(HasTabStop(form.second));
}

TEST(RadioButton, ArrowsCheckTheButtonTheyReachAndTabEntersAtTheCheckedOne) {
    struct Case {
        const char *name;
        int start; // 0 First, 1 Second, 2 Third
        WPARAM key;
        bool secondDisabled;
        int reached;
    };
    // Traced: Down from First reaches Second; Down from Third goes round to First; Up from First
    // goes round to Third; with Second disabled, Down from First skips to Third.
    const Case cases[] = {
        {"Down", 0, VK_DOWN, false, 1},
        {"Right", 1, VK_RIGHT, false, 2},
        {"Down from the last goes round", 2, VK_DOWN, false, 0},
        {"Up from the first goes round", 0, VK_UP, false, 2},
        {"Left", 1, VK_LEFT, false, 0},
        {"a disabled button is passed over", 0, VK_DOWN, true, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        BasicForm form;
        winui::RadioButton *buttons[] = {&form.first, &form.second, &form.third};
        winui_test::ShowInFront(form.hwnd());
        buttons[c.start]->setChecked(true);
        form.second.setEnabled(!c.secondDisabled);
        int clicks = 0;
        // The handler is set after the start button was checked, so only the arrow key's check is
        // counted, once.
        buttons[c.reached]->onClick = [&] { ++clicks; };
        buttons[c.start]->setFocus();
        PressKey(c.key);
        EXPECT_TRUE(buttons[c.reached]->focused());
        EXPECT_TRUE(buttons[c.reached]->checked());
        EXPECT_EQ(clicks, 1);
        for (winui::RadioButton *b : buttons)
            EXPECT_EQ(b->checked(), b == buttons[c.reached]);
        EXPECT_TRUE(form.inA.checked()) << "the group box's set is not touched";
        // Tab leaves the group, Shift+Tab comes back at the checked button.
        PressKey(VK_TAB);
        EXPECT_TRUE(form.combo.focused());
        winui_test::PressKeyWith(false, true, VK_TAB);
        EXPECT_TRUE(buttons[c.reached]->focused());
    }
    // With none checked, Tab enters the group at its first button.
    BasicForm form;
    winui_test::ShowInFront(form.hwnd());
    // With first unchecked, no button of the form's set is checked.
    form.first.setChecked(false);
    form.check.setFocus();
    PressKey(VK_TAB);
    EXPECT_TRUE(form.first.focused());
}

TEST(ComboBox, TheUsersPickRunsOnChangeAndSettingDoesNot) {
    BasicForm form;
    std::vector<std::string> picks;
    form.combo.onChange = [&] { picks.push_back(form.combo.text()); };
    EXPECT_EQ(form.combo.items(), (std::vector<std::string>{"MD5", "PEAP", "TTLS"}));
    EXPECT_EQ(form.combo.itemIndex(), 0);
    EXPECT_EQ(form.combo.text(), "MD5");

    // Down on the closed list picks the next item.
    winui_test::ShowInFront(form.hwnd());
    form.combo.setFocus();
    PressKey(VK_DOWN);
    EXPECT_EQ(form.combo.itemIndex(), 1);
    // A pick with the mouse: the list selects, the box reports it.
    SendMessageA(form.combo.hwnd(), CB_SETCURSEL, 2, 0);
    SendMessageA(form.hwnd(), WM_COMMAND,
                 MAKEWPARAM(GetDlgCtrlID(form.combo.hwnd()), CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(form.combo.hwnd()));
    // "PEAP" comes from the Down key and "TTLS" from the mouse pick.
    EXPECT_EQ(picks, (std::vector<std::string>{"PEAP", "TTLS"}));

    form.combo.setItemIndex(0);
    // Matched against the items without regard to case: "peap" selects "PEAP" at index 1, while
    // "LEAP" matches nothing, giving index -1 and an empty text.
    form.combo.setText("peap");
    EXPECT_EQ(form.combo.itemIndex(), 1);
    form.combo.setText("LEAP");
    EXPECT_EQ(form.combo.itemIndex(), -1);
    EXPECT_EQ(form.combo.text(), "");
    // setItemIndex and setText ran no onChange: the count is still the two user picks.
    EXPECT_EQ(picks.size(), 2u);
    // Only indexes 0 to 2 exist among the three items, so 3 throws.
    EXPECT_THROW(form.combo.item(3), winui::Error);
}

TEST(GroupBox, ItsControlsGetTheirNotifications) {
    BasicForm form;
    int clicks = 0, checks = 0, changes = 0;
    form.inButton.onClick = [&] { ++clicks; };
    form.inCheck.onClick = [&] { ++checks; };
    form.deepEdit.onChange = [&] { ++changes; };
    Click(form.inButton);
    Click(form.inCheck);
    form.deepEdit.setText("x");
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(checks, 1);
    EXPECT_TRUE(form.inCheck.checked());
    EXPECT_EQ(changes, 1);
    // A control inside the group box still reports the form, not the group, as its form.
    EXPECT_EQ(form.inButton.form(), &form);
}

TEST(GroupBox, ControlsAreDisabledAndEnabledAsAWhole) {
    BasicForm form;
    const winui::Control *inside[] = {&form.inA,     &form.inB,     &form.inButton,
                                      &form.inCheck, &form.inLabel, &form.inEdit,
                                      &form.inSpin,  &form.inPanel, &form.deepEdit};
    int clicks = 0;
    form.inButton.onClick = [&] { ++clicks; };
    // Every control inside is disabled, deepEdit in the nested panel and the spin edit's arrows
    // included, while the group box itself and the controls outside it stay enabled.
    form.group.setControlsEnabled(false);
    for (const winui::Control *c : inside)
        EXPECT_FALSE(c->enabled()) << GetDlgCtrlID(c->hwnd());
    EXPECT_FALSE(IsWindowEnabled(form.inSpin.arrows()));
    EXPECT_TRUE(form.group.enabled());
    EXPECT_TRUE(form.check.enabled());
    // A disabled button's click() runs no onClick.
    form.inButton.click();
    EXPECT_EQ(clicks, 0);

    form.group.setControlsEnabled(true);
    for (const winui::Control *c : inside)
        EXPECT_TRUE(c->enabled()) << GetDlgCtrlID(c->hwnd());
    EXPECT_TRUE(IsWindowEnabled(form.inSpin.arrows()));
    form.inButton.click();
    EXPECT_EQ(clicks, 1);
}

} // namespace
