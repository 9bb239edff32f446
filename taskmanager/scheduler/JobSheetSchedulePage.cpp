/*
 * Edits a job's trigger list. A list view shows one row per trigger, and a single set of editors
 * (kind, start time and date, interval, weekdays, day of month) shows and changes the selected
 * row's trigger. storeEditors writes the editors into data_->Triggers[row_] and refreshes that
 * row's text, loadEditors writes the trigger back into the editors, and fillList rebuilds the list
 * and then reloads. While code sets controls, loading_ is true, so the change handlers those
 * settings fire do nothing. create must run first, because it sets data_.
 */
#include "taskmanager/scheduler/JobSheetSchedulePage.h"

#include "taskmanager/scheduler/TriggerText.h"

#include <commctrl.h>

#include <string>

namespace {

// The order must match JobSheetKind, because the combo box's item index is used directly as the
// kind.
const char *const KindNames[] = {"Daily",   "Weekly", "Monthly", "Once", "At System Startup",
                                 "At Logon"};
const char *const DayNames[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};

// Maps a trigger type to its entry in the kind list. A result of -1 leaves the kind box empty and
// disables the time, interval, weekday and day editors.
int KindOf(const TASK_TRIGGER &t) {
    switch (t.TriggerType) {
    case TASK_TIME_TRIGGER_DAILY:
        return KindDaily;
    case TASK_TIME_TRIGGER_WEEKLY:
        return KindWeekly;
    case TASK_TIME_TRIGGER_MONTHLYDATE:
        return KindMonthly;
    case TASK_TIME_TRIGGER_ONCE:
        return KindOnce;
    case TASK_EVENT_TRIGGER_AT_SYSTEMSTART:
        return KindAtStartup;
    case TASK_EVENT_TRIGGER_AT_LOGON:
        return KindAtLogon;
    default:
        return -1; // kinds this page shows but does not edit
    }
}

// A new row is a daily trigger every 1 day, beginning today at 9:00. The struct is zeroed first,
// so the minute and the rest of the union start at 0.
TASK_TRIGGER NewTrigger() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    TASK_TRIGGER t;
    ZeroMemory(&t, sizeof t);
    t.cbTriggerSize = sizeof t;
    t.wBeginYear = now.wYear;
    t.wBeginMonth = now.wMonth;
    t.wBeginDay = now.wDay;
    t.wStartHour = 9;
    t.TriggerType = TASK_TIME_TRIGGER_DAILY;
    t.Type.Daily.DaysInterval = 1;
    return t;
}

// Returns the weekday bit of a date. The round trip through FILETIME makes Windows fill
// wDayOfWeek, so a Wednesday gives 3 and bit 0x8. If either conversion fails on an invalid date,
// Monday is used.
WORD DayOfWeekBit(WORD year, WORD month, WORD day) {
    SYSTEMTIME st{};
    st.wYear = year;
    st.wMonth = month;
    st.wDay = day;
    FILETIME ft;
    if (!SystemTimeToFileTime(&st, &ft) || !FileTimeToSystemTime(&ft, &st))
        return TASK_MONDAY;
    return static_cast<WORD>(1 << st.wDayOfWeek); // TASK_SUNDAY is bit 0
}

// Monday .. Sunday check boxes <-> TASK_MONDAY .. TASK_SUNDAY.
WORD WeekdayBit(int box) {
    // Box 0 (Monday) gives bit 1 (TASK_MONDAY), and box 6 (Sunday) wraps to (6+1)%7 = 0, which is
    // TASK_SUNDAY.
    return static_cast<WORD>(1 << ((box + 1) % 7));
}

} // namespace

void JobSheetSchedulePage::create(winui::TabSheet &page, JobSheetData &d) {
    // The page keeps only a pointer to d, so d must outlive it.
    data_ = &d;
    winui::ListViewSettings ls;
    ls.bounds = {10, 10, 358, 96};
    ls.columns = {{"Schedule", winui::ListColumn::Fill}};
    ls.showSelectionAlways = true;
    ls.columnHeaders = false;
    Triggers.create(page, ls);
    NewButton.create(page, {.caption = "&New", .bounds = {208, 112, 76, 23}});
    DeleteButton.create(page, {.caption = "&Delete", .bounds = {292, 112, 76, 23}});

    Kind.create(page,
                {.bounds = {10, 164, 120, 21},
                 .items = std::vector<std::string>(std::begin(KindNames), std::end(KindNames))});
    KindLabel.create(
        page, {.caption = "Schedule &Task:", .bounds = {10, 146, 120, 15}, .focusControl = &Kind});
    winui::DateTimePickerSettings ts;
    ts.bounds = {140, 164, 105, 21};
    ts.kind = winui::DateTimeKind::Time;
    ts.format = "h:mm tt";
    StartTime.create(page, ts);
    TimeLabel.create(
        page,
        {.caption = "Start t&ime:", .bounds = {140, 146, 105, 15}, .focusControl = &StartTime});
    StartDate.create(page, {.bounds = {255, 164, 113, 21}});
    DateLabel.create(
        page,
        {.caption = "Start d&ate:", .bounds = {255, 146, 113, 15}, .focusControl = &StartDate});

    Every.create(page, {.bounds = {52, 200, 55, 21}});
    // Digits only, but storeEditors still clamps the value to 1..0xFFFF.
    Every.setKeyFilter(winui::KeyFilter::DigitsOnly);
    EveryLabel.create(page,
                      {.caption = "&Every", .bounds = {10, 203, 40, 15}, .focusControl = &Every});
    EveryUnit.create(page, {.caption = "day(s)", .bounds = {115, 203, 90, 15}});
    for (int i = 0; i < 7; ++i)
        Weekdays[i].create(page, {.caption = DayNames[i], .bounds = {10 + i * 51, 232, 49, 18}});
    MonthDay.create(page, {.bounds = {52, 264, 55, 21}});
    MonthDay.setKeyFilter(winui::KeyFilter::DigitsOnly);
    DayLabel.create(page,
                    {.caption = "Da&y", .bounds = {10, 267, 40, 15}, .focusControl = &MonthDay});
    MonthLabel.create(page, {.caption = "of every month", .bounds = {115, 267, 120, 15}});

    // Deselection of the old row is ignored, because selectRow itself stores the editors into the
    // old row before it switches.
    Triggers.onSelectItem = [this](const winui::ListItem &item, bool selected) {
        if (selected)
            selectRow(item.index());
    };
    NewButton.onClick = [this] { addTrigger(); };
    DeleteButton.onClick = [this] { deleteTrigger(); };
    // Each editor change is written straight into the trigger. That way the row text updates as
    // the user edits, and a kind change can reload that kind's defaults.
    Kind.onChange = [this] { editorChanged(); };
    StartTime.onChange = [this] { editorChanged(); };
    StartDate.onChange = [this] { editorChanged(); };
    Every.onChange = [this] { editorChanged(); };
    MonthDay.onChange = [this] { editorChanged(); };
    for (winui::CheckBox &box : Weekdays)
        box.onClick = [this] { editorChanged(); };
    // Selects the first trigger, or leaves row_ at -1 when the job has none.
    fillList(0);
}

void JobSheetSchedulePage::store() {
    // Skipped while the page is setting its own controls, so half-loaded values are never written.
    if (!loading_)
        storeEditors();
}

void JobSheetSchedulePage::selectRow(int row) {
    // Ignored during fillList, which sets row_ itself, and when the selection stays on the same
    // row.
    if (loading_ || row == row_)
        return;
    storeEditors();
    row_ = row;
    loadEditors();
}

void JobSheetSchedulePage::addTrigger() {
    // Stores the current row first, because fillList reloads the editors from the data and any
    // pending edit would otherwise be lost.
    storeEditors();
    data_->Triggers.push_back(NewTrigger());
    fillList(static_cast<int>(data_->Triggers.size()) - 1);
}

void JobSheetSchedulePage::deleteTrigger() {
    // Does nothing when no row is selected.
    if (row_ < 0 || row_ >= static_cast<int>(data_->Triggers.size()))
        return;
    data_->Triggers.erase(data_->Triggers.begin() + row_);
    // Keeps the same index, so the next row takes the deleted row's place. fillList clamps the
    // index, so deleting row 2 of 3 selects row 1, and emptying the list selects nothing.
    fillList(row_);
}

void JobSheetSchedulePage::editorChanged() {
    if (loading_)
        return;
    // Reloads only after a kind change, because storeEditors then wrote the new kind's defaults
    // and the editors must show them.
    if (storeEditors())
        loadEditors();
}

// Kind -1 (no row, or an unsupported type) disables every value editor. The kind box and Delete
// depend only on whether a row is selected, so an unsupported trigger can still be deleted or
// switched to a supported kind.
void JobSheetSchedulePage::enableEditors(int kind) {
    bool timed = kind == KindDaily || kind == KindWeekly || kind == KindMonthly || kind == KindOnce;
    StartTime.setEnabled(timed);
    StartDate.setEnabled(timed);
    Every.setEnabled(kind == KindDaily || kind == KindWeekly);
    for (winui::CheckBox &box : Weekdays)
        box.setEnabled(kind == KindWeekly);
    MonthDay.setEnabled(kind == KindMonthly);
    Kind.setEnabled(row_ >= 0);
    DeleteButton.setEnabled(row_ >= 0);
    EveryUnit.setCaption(kind == KindWeekly ? "week(s)" : "day(s)");
}

void JobSheetSchedulePage::loadEditors() {
    // This stops the editors' onChange handlers, which the setValue calls below fire, from storing
    // half-set values back into the trigger.
    loading_ = true;
    int kind = -1;
    if (row_ >= 0 && row_ < static_cast<int>(data_->Triggers.size())) {
        const TASK_TRIGGER &t = data_->Triggers[row_];
        kind = KindOf(t);
        SYSTEMTIME st{};
        st.wYear = t.wBeginYear;
        st.wMonth = t.wBeginMonth;
        st.wDay = t.wBeginDay;
        st.wHour = t.wStartHour;
        st.wMinute = t.wStartMinute;
        // Years before 1601, such as a zeroed begin date, lie outside what FILETIME can hold, so
        // the pickers keep their previous values.
        if (st.wYear >= 1601) {
            StartDate.setValue(st);
            StartTime.setValue(st);
        }
        // The interval applies only to weekly and daily triggers. Other kinds show 1, and a stored
        // 0 is also shown as 1.
        WORD every = t.TriggerType == TASK_TIME_TRIGGER_WEEKLY  ? t.Type.Weekly.WeeksInterval
                     : t.TriggerType == TASK_TIME_TRIGGER_DAILY ? t.Type.Daily.DaysInterval
                                                                : 1;
        Every.setValue(every ? every : 1);
        WORD weekdays =
            t.TriggerType == TASK_TIME_TRIGGER_WEEKLY ? t.Type.Weekly.rgfDaysOfTheWeek : 0;
        for (int i = 0; i < 7; ++i)
            Weekdays[i].setChecked((weekdays & WeekdayBit(i)) != 0);
        // For a monthly trigger the scan runs downward, so the lowest set bit wins: rgfDays 0x14
        // (bits 2 and 4) shows day 3. Other kinds show the begin day.
        int monthDay = t.wBeginDay ? t.wBeginDay : 1;
        if (t.TriggerType == TASK_TIME_TRIGGER_MONTHLYDATE)
            for (int bit = 30; bit >= 0; --bit)
                if (t.Type.MonthlyDate.rgfDays & (1u << bit))
                    monthDay = bit + 1;
        MonthDay.setValue(monthDay);
    }
    Kind.setItemIndex(kind);
    enableEditors(kind);
    loading_ = false;
}

// The editors' values into the selected trigger; returns whether its kind
// changed (the editors then show that kind's defaults).
bool JobSheetSchedulePage::storeEditors() {
    int kind = Kind.itemIndex();
    // Nothing is stored with no row selected or an empty kind box, so unsupported trigger types
    // are left as they are.
    if (row_ < 0 || row_ >= static_cast<int>(data_->Triggers.size()) || kind < 0)
        return false;
    TASK_TRIGGER &t = data_->Triggers[row_];
    // Compares the chosen kind with the trigger's type before that type is overwritten below.
    const bool changed = kind != KindOf(t);
    SYSTEMTIME date = StartDate.value();
    // The begin date stays unchanged when the picker holds a year FILETIME cannot represent.
    if (date.wYear >= 1601) {
        t.wBeginYear = date.wYear;
        t.wBeginMonth = date.wMonth;
        t.wBeginDay = date.wDay;
    }
    SYSTEMTIME time = StartTime.value();
    t.wStartHour = time.wHour;
    t.wStartMinute = time.wMinute;
    // Clamped because the interval fields are WORDs, so 70000 becomes 65535 and 0 becomes 1.
    int every = Every.value();
    if (every < 1)
        every = 1;
    if (every > 0xFFFF)
        every = 0xFFFF;
    WORD weekdays = 0;
    for (int i = 0; i < 7; ++i)
        if (Weekdays[i].checked())
            weekdays |= WeekdayBit(i);
    int monthDay = MonthDay.value();
    // An out-of-range day falls back to the begin day, or to 1 if that is 0, which keeps the shift
    // below within 0..30.
    if (monthDay < 1 || monthDay > 31)
        monthDay = t.wBeginDay ? t.wBeginDay : 1;
    // Months are read before the union is zeroed, so an existing monthly trigger keeps them. A
    // trigger that becomes monthly gets all twelve (0xFFF).
    WORD months = t.TriggerType == TASK_TIME_TRIGGER_MONTHLYDATE ? t.Type.MonthlyDate.rgfMonths : 0;
    // All of it: a union initialised by {} sets its first member only.
    ZeroMemory(&t.Type, sizeof t.Type);
    switch (kind) {
    case KindDaily:
        t.TriggerType = TASK_TIME_TRIGGER_DAILY;
        // A kind change resets the interval to 1 rather than carrying over the value shown for the
        // previous kind.
        t.Type.Daily.DaysInterval = static_cast<WORD>(changed ? 1 : every);
        break;
    case KindWeekly:
        t.TriggerType = TASK_TIME_TRIGGER_WEEKLY;
        t.Type.Weekly.WeeksInterval = static_cast<WORD>(changed ? 1 : every);
        // A trigger just switched to weekly, or one with no box ticked, runs on the begin date's
        // weekday.
        if (changed || !weekdays)
            weekdays = DayOfWeekBit(t.wBeginYear, t.wBeginMonth, t.wBeginDay);
        t.Type.Weekly.rgfDaysOfTheWeek = weekdays;
        break;
    case KindMonthly:
        t.TriggerType = TASK_TIME_TRIGGER_MONTHLYDATE;
        // Day n sets bit n-1, so day 15 gives 1u << 14 = 0x4000.
        t.Type.MonthlyDate.rgfDays = 1u << (monthDay - 1);
        t.Type.MonthlyDate.rgfMonths = months ? months : 0xFFF;
        break;
    case KindOnce:
        t.TriggerType = TASK_TIME_TRIGGER_ONCE;
        break;
    case KindAtStartup:
        t.TriggerType = TASK_EVENT_TRIGGER_AT_SYSTEMSTART;
        break;
    // Only KindAtLogon reaches here, since kind is a non-negative index into the six KindNames
    // entries.
    default:
        t.TriggerType = TASK_EVENT_TRIGGER_AT_LOGON;
        break;
    }
    // Only this row's text is refreshed and the list is not rebuilt, so the selection stays put.
    Triggers.item(row_).setCaption(OwnTriggerText(t));
    return changed;
}

void JobSheetSchedulePage::fillList(int select) {
    // This makes selectRow ignore the selection events raised by clear and setSelected. row_ is
    // then set directly, before loadEditors shows it.
    loading_ = true;
    Triggers.clear();
    for (const TASK_TRIGGER &t : data_->Triggers)
        Triggers.add(OwnTriggerText(t));
    // Clamps to the last row; -1, or an empty list, leaves nothing selected.
    if (select >= static_cast<int>(data_->Triggers.size()))
        select = static_cast<int>(data_->Triggers.size()) - 1;
    row_ = select;
    if (select >= 0)
        Triggers.setSelected(Triggers.item(select));
    loading_ = false;
    loadEditors();
}
