// The date and time pickers: what they show and the user's change by key.
#include "testsupport/test_input.h"
#include "winui/datetimepicker.h"
#include "winui/form.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace {

// A form holding a date picker in the system's short date format and a time picker with the
// picture "HH:mm" (24-hour hours, then minutes); it is shown in front so that the keys the tests
// press reach the focused picker.
struct PickerForm : winui::Form {
    PickerForm() {
        winui::FormSettings s;
        s.className = "TfrmDateTimeTest";
        s.caption = "Pickers";
        s.clientWidth = 260;
        s.clientHeight = 60;
        s.border = winui::BorderStyle::Dialog;
        s.position = winui::Position::ScreenCenter;
        create(s);
        date.create(*this, {.bounds = {10, 10, 110, 21}});
        time.create(
            *this,
            {.bounds = {130, 10, 110, 21}, .kind = winui::DateTimeKind::Time, .format = "HH:mm"});
        doCreate();
        winui_test::ShowInFront(hwnd());
    }
    winui::DateTimePicker date, time;
};

// Seconds, milliseconds and day of week stay zero; the tests check only the fields they set.
SYSTEMTIME At(WORD year, WORD month, WORD day, WORD hour, WORD minute) {
    SYSTEMTIME st{};
    st.wYear = year;
    st.wMonth = month;
    st.wDay = day;
    st.wHour = hour;
    st.wMinute = minute;
    return st;
}

TEST(DateTimePicker, ShowsTheValueSetWithoutRaisingOnChange) {
    PickerForm f;
    int changes = 0;
    f.date.onChange = [&] { ++changes; };
    f.time.onChange = [&] { ++changes; };
    // Both setValue calls run while the counters are attached, so changes stays 0 only if neither
    // picker raises onChange for a change made by the program.
    f.date.setValue(At(2031, 3, 4, 0, 0));
    // The time picker also takes a date (2000-01-01), as a SYSTEMTIME always carries one; only its
    // hour and minute are checked.
    f.time.setValue(At(2000, 1, 1, 14, 30));
    SYSTEMTIME d = f.date.value();
    SYSTEMTIME t = f.time.value();
    EXPECT_EQ(d.wYear, 2031);
    EXPECT_EQ(d.wMonth, 3);
    EXPECT_EQ(d.wDay, 4);
    EXPECT_EQ(t.wHour, 14);
    EXPECT_EQ(t.wMinute, 30);
    EXPECT_EQ(changes, 0);
}

// Right enters the first field (hours; the month of a short date), Up steps
// it and a digit types it, each raising onChange.
TEST(DateTimePicker, UserChangeByKeyRaisesOnChange) {
    PickerForm f;
    f.time.setValue(At(2000, 1, 1, 14, 30));
    f.date.setValue(At(2031, 3, 4, 0, 0));
    int timeChanges = 0, dateChanges = 0;
    f.time.onChange = [&] { ++timeChanges; };
    f.date.onChange = [&] { ++dateChanges; };

    f.time.setFocus();
    winui_test::PressKey(VK_RIGHT);
    // Up steps the hour from 14 to 15 and leaves the minute at 30, which is one change.
    winui_test::PressKey(VK_UP);
    EXPECT_EQ(f.time.value().wHour, 15);
    EXPECT_EQ(f.time.value().wMinute, 30);
    EXPECT_EQ(timeChanges, 1);
    // Typing "9" in the hour field replaces 15 with 9, which is a second change.
    winui_test::TypeChars("9");
    EXPECT_EQ(f.time.value().wHour, 9);
    EXPECT_EQ(timeChanges, 2);

    f.date.setFocus();
    winui_test::PressKey(VK_RIGHT);
    // Up on the month of 2031-03-04 gives April with the year and day kept, and the time counter
    // stays at 2, so each picker raises only its own onChange.
    winui_test::PressKey(VK_UP);
    SYSTEMTIME d = f.date.value();
    EXPECT_EQ(d.wYear, 2031);
    EXPECT_EQ(d.wMonth, 4);
    EXPECT_EQ(d.wDay, 4);
    EXPECT_EQ(dateChanges, 1);
    EXPECT_EQ(timeChanges, 2);
}

} // namespace
