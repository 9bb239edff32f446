// Our own job property sheet (Wine has no system pages), driven through the
// modal seam: the test reaches the pages' controls through the sheet's
// components, sets them with real messages and answers OK or Cancel.
#include "taskmanager/scheduler/JobPropertySheet.h"
#include "taskmanager/scheduler/JobSheetForm.h"
#include "taskmanager/scheduler/SchedulerTestFixture.h"
#include "taskmanager/scheduler/TriggerText.h"
#include "testsupport/test_input.h"
#include "winui/windowtext.h"

#include <commctrl.h>

#include <cstring>

#include <gtest/gtest.h>

namespace {

// The page brought to the front, as a click on its tab would.
JobSheetForm *Page(JobSheetForm *sheet, winui::TabSheet &page) {
    // Bringing the page to the front before its controls are read or set stands in for a click on
    // its tab. The sheet comes back so a call chains straight to a page member, as in Page(sheet,
    // sheet->TaskSheet)->Task.
    sheet->Pages.setActivePage(&page);
    return sheet;
}

// Reads the live window text, so the result is what the control shows now and not a value the form
// may hold elsewhere.
std::string Text(const winui::Control &control) {
    return winui::WindowText(control.hwnd());
}

void SetText(const winui::Control &control, const std::string &text) {
    SetWindowTextA(control.hwnd(), text.c_str());
}

// BM_CLICK acts as a full mouse click: the button's parent gets BN_CLICKED and a check box
// toggles. BM_SETCHECK alone would change the box without notifying the page.
void Click(const winui::Control &control) {
    SendMessageA(control.hwnd(), BM_CLICK, 0, 0);
}

// Only BST_CHECKED counts; an indeterminate box reads as unchecked.
bool Checked(const winui::CheckBox &box) {
    return SendMessageA(box.hwnd(), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// A click toggles, so it is sent only when the state differs. A box already on and wanted on gets
// no click; an unconditional click would turn it off.
void SetChecked(const winui::CheckBox &box, bool on) {
    if (Checked(box) != on)
        Click(box);
}

// As a user picking from the drop-down list.
void ChooseKind(JobSheetSchedulePage &page, int kind) {
    // CB_SETCURSEL changes the selection without sending CBN_SELCHANGE. The notification is built
    // here with the combo's control id and handle and sent to its parent, as the list itself would
    // on a user's pick, so the page reacts to the new kind.
    HWND combo = page.Kind.hwnd();
    SendMessageA(combo, CB_SETCURSEL, kind, 0);
    SendMessageA(GetParent(combo), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(combo), CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(combo));
}

// The selected index of the kind list, or CB_ERR (-1) when nothing is selected.
int KindShown(JobSheetSchedulePage &page) {
    return static_cast<int>(SendMessageA(page.Kind.hwnd(), CB_GETCURSEL, 0, 0));
}

void SetPicker(const winui::DateTimePicker &control, WORD year, WORD month, WORD day, WORD hour,
               WORD minute) {
    // DTM_SETSYSTEMTIME does not notify the parent, so a DTN_DATETIMECHANGE is sent by hand after
    // it. Callers fill the unused half with filler: the date picker gets 00:00 and the time picker
    // 2000-01-01. The expectations then show the page takes only the date from one and the time
    // from the other.
    SYSTEMTIME st = SystemTime(year, month, day, hour, minute);
    HWND picker = control.hwnd();
    SendMessageA(picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st));
    NMDATETIMECHANGE nm{};
    nm.nmhdr.hwndFrom = picker;
    nm.nmhdr.idFrom = GetDlgCtrlID(picker);
    nm.nmhdr.code = DTN_DATETIMECHANGE;
    nm.dwFlags = GDT_VALID;
    nm.st = st;
    SendMessageA(GetParent(picker), WM_NOTIFY, nm.nmhdr.idFrom, reinterpret_cast<LPARAM>(&nm));
}

// Mask and state both name selected and focused, so the row becomes the selected, focused item.
// The list view reports the change to its parent, which is how the page learns which trigger to
// edit.
void SelectRow(JobSheetSchedulePage &page, int row) {
    LVITEMA item{};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageA(page.Triggers.hwnd(), LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item));
}

int TriggerRows(JobSheetSchedulePage &page) {
    return static_cast<int>(SendMessageA(page.Triggers.hwnd(), LVM_GETITEMCOUNT, 0, 0));
}

// Reads a tab's caption into a 64-byte buffer; longer captions come back cut at 63 characters. The
// buffer starts empty, so a failed read returns "".
std::string TabText(JobSheetForm *sheet, int index) {
    char buf[64] = "";
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = buf;
    item.cchTextMax = sizeof buf;
    SendMessageA(sheet->Pages.hwnd(), TCM_GETITEMA, index, reinterpret_cast<LPARAM>(&item));
    return buf;
}

// A button captioned "Apply" on the sheet.
HWND ApplyButton(JobSheetForm *sheet) {
    // FindWindowExA searches only direct children of the sheet, by class and exact caption. No
    // such button yields null, which the caller accepts as readily as a hidden one.
    return FindWindowExA(sheet->hwnd(), nullptr, "BUTTON", "Apply");
}

// The daily trigger most tests give their job, beginning on the first of January 2031.
const TASK_TRIGGER Daily9 = TimeTrigger(TASK_TIME_TRIGGER_DAILY, 2031, 1, 1, 9, 0);

} // namespace

TEST_F(SchedulerTest, SheetIsCaptionedOpensOnScheduleAndHasNoApply) {
    std::string id = NewTaskId();
    MakeJob(JobNameOf(id), {Daily9});
    PrepareModule(id);
    dm->TaskSchedule->Refresh();
    dm->LoadSchedule(JobNameOf(id));
    // The hook runs while the sheet is shown modally, so OpenJobPropertySheet() returns it here.
    // The OpenSheet guard clears it again once showModal returns, which the last check of this
    // test relies on.
    script.answer([&](winui::ModalRequest &req) {
        JobSheetForm *sheet = OpenJobPropertySheet();
        EXPECT_TRUE(sheet);
        // Answering Cancel when no sheet is open ends the showing without dereferencing null.
        if (!sheet)
            return IDCANCEL;
        EXPECT_EQ(req.caption, winui::app().title());
        std::string caption = winui::WindowText(sheet->hwnd());
        EXPECT_NE(caption.find(winui::app().title()), std::string::npos) << caption;
        // Either a parent or an owner equal to host passes, so the check does not depend on how
        // the sheet window is created.
        EXPECT_EQ(GetParent(sheet->hwnd()) ? GetParent(sheet->hwnd())
                                           : GetWindow(sheet->hwnd(), GW_OWNER),
                  host);
        EXPECT_EQ(sheet->Pages.activePage(), &sheet->ScheduleSheet);
        // Index 1 is Schedule, the same start page the header for the system's pages asks for.
        EXPECT_EQ(sheet->ScheduleSheet.pageIndex(), 1);
        EXPECT_EQ(TriggerRows(sheet->Schedule), 1);
        EXPECT_EQ(KindShown(sheet->Schedule), KindDaily);
        HWND apply = ApplyButton(sheet);
        EXPECT_TRUE(!apply || !IsWindowVisible(apply));
        EXPECT_EQ(TabText(sheet, 0), "Task");
        EXPECT_EQ(TabText(sheet, 1), "Schedule");
        EXPECT_EQ(TabText(sheet, 2), "Settings");
        return IDCANCEL;
    });
    // Returns true even though the hook answered Cancel, so EditSchedule's result does not report
    // OK versus Cancel.
    EXPECT_TRUE(dm->EditSchedule());
    EXPECT_EQ(script.seen().size(), 1u);
    EXPECT_FALSE(OpenJobPropertySheet());
}

// Traced against the saved flags: Enabled off gives TASK_FLAG_DISABLED and Wake to run gives
// SYSTEM_REQUIRED. The three ticked boxes give DELETE_WHEN_DONE, START_ONLY_IF_IDLE and
// KILL_ON_IDLE_END. Stop on batteries, left ticked, keeps KILL_IF_GOING_ON_BATTERIES, and Not on
// batteries, cleared, drops DONT_START_IF_ON_BATTERIES. Run only if logged on was ticked, yet its
// flag is absent from the result.
TEST_F(SchedulerTest, TaskAndSettingsPagesEditTheJob) {
    std::string id = NewTaskId();
    // A logon trigger: the flag rule then keeps what the user set.
    MakeJob(JobNameOf(id), {EventTrigger(TASK_EVENT_TRIGGER_AT_LOGON)}, DefaultJobFlags);
    PrepareModule(id);
    AddListRow("At logon", JobNameOf(id));
    script.answer([&](winui::ModalRequest &) {
        JobSheetForm *sheet = OpenJobPropertySheet();
        JobSheetTaskPage &task = Page(sheet, sheet->TaskSheet)->Task;
        EXPECT_EQ(Text(task.Program), "C:\\windows\\system32\\cmd.exe");
        EXPECT_EQ(Text(task.Parameters), "\"" + id + "\"");
        EXPECT_TRUE(Checked(task.Enabled));
        EXPECT_TRUE(Checked(task.RunOnlyIfLoggedOn));
        // Task values are written before the Settings page is brought up, so they must survive a
        // page change to reach the saved job.
        SetText(task.Program, "C:\\Program Files\\Kestrovane\\Kestrovane.exe");
        SetText(task.Parameters, "\"42\"");
        SetText(task.StartIn, "C:\\Program Files\\Kestrovane\\");
        SetText(task.Comment, "nightly check");
        SetChecked(task.Enabled, false);
        JobSheetSettingsPage &settings = Page(sheet, sheet->SettingsSheet)->Settings;
        EXPECT_TRUE(Checked(settings.NotOnBatteries));
        EXPECT_TRUE(Checked(settings.StopOnBatteries));
        EXPECT_FALSE(Checked(settings.WakeToRun));
        SetChecked(settings.WakeToRun, true);
        SetChecked(settings.DeleteWhenDone, true);
        SetChecked(settings.OnlyIfIdle, true);
        SetChecked(settings.StopOnIdleEnd, true);
        SetChecked(settings.NotOnBatteries, false);
        return IDOK;
    });
    EXPECT_TRUE(dm->EditSchedule());
    JobRef job = SavedJob(JobNameOf(id));
    EXPECT_EQ(job->ApplicationName(), "C:\\Program Files\\Kestrovane\\Kestrovane.exe");
    EXPECT_EQ(job->Parameters(), "\"42\"");
    EXPECT_EQ(job->WorkingDirectory(), "C:\\Program Files\\Kestrovane\\");
    EXPECT_EQ(job->Comment(), "nightly check");
    EXPECT_EQ(job->Flags(), static_cast<DWORD>(
                                TASK_FLAG_DISABLED | TASK_FLAG_SYSTEM_REQUIRED |
                                TASK_FLAG_DELETE_WHEN_DONE | TASK_FLAG_START_ONLY_IF_IDLE |
                                TASK_FLAG_KILL_ON_IDLE_END | TASK_FLAG_KILL_IF_GOING_ON_BATTERIES));
}

// A keyboard user reaches the Task and Settings pages with Ctrl+Tab and
// Ctrl+PgDn, sets their values and closes with Enter.
TEST_F(SchedulerTest, TaskAndSettingsPagesAreSetFromTheKeyboard) {
    std::string id = NewTaskId();
    MakeJob(JobNameOf(id), {EventTrigger(TASK_EVENT_TRIGGER_AT_LOGON)}, DefaultJobFlags);
    PrepareModule(id);
    AddListRow("At logon", JobNameOf(id));
    script.answer([&](winui::ModalRequest &) {
        JobSheetForm *sheet = OpenJobPropertySheet();
        // Synthesized key presses go to the foreground window, so the sheet is brought to the
        // front first.
        winui_test::ShowInFront(sheet->hwnd());
        // From the opening Schedule page this press moves back to Task, where focus lands on the
        // first control, Program.
        winui_test::PressKeyWith(true, true, VK_TAB);
        EXPECT_EQ(sheet->Pages.activePage(), &sheet->TaskSheet);
        EXPECT_TRUE(sheet->Task.Program.focused());
        winui_test::PressKey(VK_TAB);
        EXPECT_TRUE(sheet->Task.Parameters.focused());
        // The job must end up with exactly these characters, so the typing has to replace the old
        // parameters rather than add to them.
        winui_test::TypeChars("\"42\"");
        // Two presses step Task to Schedule to Settings; focus then rests on Delete when done.
        winui_test::PressKeyWith(true, false, VK_NEXT);
        winui_test::PressKeyWith(true, false, VK_NEXT);
        EXPECT_EQ(sheet->Pages.activePage(), &sheet->SettingsSheet);
        EXPECT_TRUE(sheet->Settings.DeleteWhenDone.focused());
        winui_test::PressKey(VK_SPACE);
        winui_test::PressKey(VK_RETURN);
        // A zero modal result means Return did not close the sheet. Cancel is answered instead, so
        // the save checks below fail rather than pass on stale data.
        return sheet->modalResult() ? sheet->modalResult() : IDCANCEL;
    });
    EXPECT_TRUE(dm->EditSchedule());
    JobRef job = SavedJob(JobNameOf(id));
    EXPECT_EQ(job->Parameters(), "\"42\"");
    EXPECT_TRUE(job->Flags() & TASK_FLAG_DELETE_WHEN_DONE);
}

// Each case starts from a fresh job with the daily 9:00 trigger and edits that one row into
// another kind. Weekdays {1,0,0,0,1,0,0} ticks Monday and Friday, expected back as TASK_MONDAY |
// TASK_FRIDAY. Month day 15 is expected as bit 14 of rgfDays.
TEST_F(SchedulerTest, SchedulePageEditsEachKindOfTrigger) {
    struct Case {
        const char *what;
        int kind;
        int every;       // days or weeks
        int weekdays[7]; // Monday .. Sunday boxes to tick
        int monthDay;
        TASK_TRIGGER_TYPE type;
    } cases[] = {
        {"once", KindOnce, 0, {}, 0, TASK_TIME_TRIGGER_ONCE},
        {"every 3 days", KindDaily, 3, {}, 0, TASK_TIME_TRIGGER_DAILY},
        {"every 2 weeks on Mon and Fri",
         KindWeekly,
         2,
         {1, 0, 0, 0, 1, 0, 0},
         0,
         TASK_TIME_TRIGGER_WEEKLY},
        {"monthly on day 15", KindMonthly, 0, {}, 15, TASK_TIME_TRIGGER_MONTHLYDATE},
        {"at system start", KindAtStartup, 0, {}, 0, TASK_EVENT_TRIGGER_AT_SYSTEMSTART},
        {"at logon", KindAtLogon, 0, {}, 0, TASK_EVENT_TRIGGER_AT_LOGON},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::string id = NewTaskId();
        MakeJob(JobNameOf(id), {Daily9});
        PrepareModule(id);
        // Each pass adds a row, so the list is emptied first; otherwise the Rows() check would
        // count rows left by earlier cases.
        SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
        AddListRow("x", JobNameOf(id));
        script.answer([&](winui::ModalRequest &) {
            JobSheetSchedulePage &page = OpenJobPropertySheet()->Schedule;
            SelectRow(page, 0);
            ChooseKind(page, c.kind);
            SetPicker(page.StartDate, 2031, 3, 4, 0, 0);
            SetPicker(page.StartTime, 2000, 1, 1, 14, 30);
            if (c.every)
                SetText(page.Every, std::to_string(c.every));
            if (c.kind == KindWeekly)
                for (int i = 0; i < 7; ++i)
                    SetChecked(page.Weekdays[i], c.weekdays[i] != 0);
            if (c.monthDay)
                SetText(page.MonthDay, std::to_string(c.monthDay));
            return IDOK;
        });
        ASSERT_TRUE(dm->EditSchedule());
        JobRef job = SavedJob(JobNameOf(id));
        ASSERT_EQ(job->TriggerCount(), 1);
        const TASK_TRIGGER &t = job->Trigger(0).Record;
        EXPECT_EQ(t.TriggerType, c.type);
        // Event triggers keep no begin date or start time that the sheet sets, so only timed kinds
        // are checked for 2031-03-04 14:30.
        if (c.kind != KindAtStartup && c.kind != KindAtLogon) {
            EXPECT_EQ(t.wBeginYear, 2031);
            EXPECT_EQ(t.wBeginMonth, 3);
            EXPECT_EQ(t.wBeginDay, 4);
            EXPECT_EQ(t.wStartHour, 14);
            EXPECT_EQ(t.wStartMinute, 30);
        }
        if (c.kind == KindDaily) {
            EXPECT_EQ(t.Type.Daily.DaysInterval, 3);
        }
        if (c.kind == KindWeekly) {
            EXPECT_EQ(t.Type.Weekly.WeeksInterval, 2);
            EXPECT_EQ(t.Type.Weekly.rgfDaysOfTheWeek, TASK_MONDAY | TASK_FRIDAY);
        }
        if (c.kind == KindMonthly) {
            EXPECT_EQ(t.Type.MonthlyDate.rgfDays, 1u << 14);
            EXPECT_EQ(t.Type.MonthlyDate.rgfMonths, 0xFFF);
        }
        ASSERT_EQ(Rows(), 1);
        // The list row shows the text OwnTriggerText gives for the trigger that was actually
        // saved.
        EXPECT_EQ(Cell(0, 0), OwnTriggerText(t));
    }
}

TEST_F(SchedulerTest, SchedulePageAddsAndDeletesTriggers) {
    std::string id = NewTaskId();
    MakeJob(JobNameOf(id), {Daily9}, DefaultJobFlags | TASK_FLAG_SYSTEM_REQUIRED);
    PrepareModule(id);
    AddListRow("x", JobNameOf(id));
    script.answer([&](winui::ModalRequest &) {
        JobSheetSchedulePage &page = OpenJobPropertySheet()->Schedule;
        // New adds a second row and selects it, so the ChooseKind that follows edits the new
        // trigger. A second New brings three rows; deleting row 0, the original daily trigger,
        // leaves the logon and weekly ones in that order.
        Click(page.NewButton);
        EXPECT_EQ(TriggerRows(page), 2);
        ChooseKind(page, KindAtLogon); // the new row is selected
        Click(page.NewButton);
        ChooseKind(page, KindWeekly);
        SelectRow(page, 0);
        Click(page.DeleteButton);
        EXPECT_EQ(TriggerRows(page), 2);
        return IDOK;
    });
    ASSERT_TRUE(dm->EditSchedule());
    JobRef job = SavedJob(JobNameOf(id));
    ASSERT_EQ(job->TriggerCount(), 2);
    EXPECT_EQ(job->Trigger(0).Record.TriggerType, TASK_EVENT_TRIGGER_AT_LOGON);
    EXPECT_EQ(job->Trigger(1).Record.TriggerType, TASK_TIME_TRIGGER_WEEKLY);
    // A weekly trigger made with New gets at least one weekday even though none was ticked.
    EXPECT_NE(job->Trigger(1).Record.Type.Weekly.rgfDaysOfTheWeek, 0);
    // A logon trigger: only "run only if logged on" goes.
    EXPECT_EQ(job->Flags(),
              static_cast<DWORD>(TASK_FLAG_DONT_START_IF_ON_BATTERIES |
                                 TASK_FLAG_KILL_IF_GOING_ON_BATTERIES | TASK_FLAG_SYSTEM_REQUIRED));
    // With a logon trigger present, run-only-if-logged-on is cleared, and the other flags stay as
    // set before the edit.
    EXPECT_EQ(Rows(), 2);
    EXPECT_EQ(Cell(0, 0), "At logon");

    // Every trigger deleted: "Not Scheduled", and the three default flags.
    script.answer([&](winui::ModalRequest &) {
        // The job now holds two triggers, so two Deletes empty the list; Delete is then disabled
        // so it cannot act on nothing.
        JobSheetSchedulePage &page = OpenJobPropertySheet()->Schedule;
        Click(page.DeleteButton);
        Click(page.DeleteButton);
        EXPECT_EQ(TriggerRows(page), 0);
        EXPECT_FALSE(IsWindowEnabled(page.DeleteButton.hwnd()));
        return IDOK;
    });
    ASSERT_TRUE(dm->EditSchedule());
    // (Wine reads the saved job back with a disabled daily trigger of its
    // own: see WineStoresAJobSavedWithoutTriggersWithADisabledDailyTrigger.)
    EXPECT_EQ(SavedJob(JobNameOf(id))->Flags(), DefaultJobFlags);
    // The list reads "Not Scheduled" even though the stored job carries the Task Scheduler's own
    // disabled trigger.
    ASSERT_EQ(Rows(), 1);
    EXPECT_EQ(Cell(0, 0), "Not Scheduled");
    EXPECT_EQ(Cell(0, 1), JobNameOf(id));
}

// Edits on all three pages followed by Cancel must leave the job file and the list row untouched.
// "/c exit 0" is the parameter MakeJob stores, and "x" is the row text added above.
TEST_F(SchedulerTest, CancelAfterEditsSavesNothing) {
    std::string id = NewTaskId();
    MakeJob(JobNameOf(id), {Daily9}, TASK_FLAG_SYSTEM_REQUIRED, "kept");
    PrepareModule(id);
    AddListRow("x", JobNameOf(id));
    script.answer([&](winui::ModalRequest &) {
        JobSheetForm *sheet = OpenJobPropertySheet();
        Click(sheet->Schedule.DeleteButton);
        SetText(Page(sheet, sheet->TaskSheet)->Task.Comment, "changed");
        SetChecked(Page(sheet, sheet->SettingsSheet)->Settings.WakeToRun, false);
        return IDCANCEL;
    });
    EXPECT_TRUE(dm->EditSchedule());
    JobRef job = SavedJob(JobNameOf(id));
    EXPECT_EQ(job->Comment(), "kept");
    EXPECT_EQ(job->TriggerCount(), 1);
    EXPECT_EQ(job->Flags(), TASK_FLAG_SYSTEM_REQUIRED);
    EXPECT_EQ(job->Parameters(), "/c exit 0");
    EXPECT_EQ(Cell(0, 0), "x");
}

// A new job opens with one Once trigger and the placeholder comment; only the comment is changed
// before OK.
TEST_F(SchedulerTest, AddScheduleSheetShowsTheNewJob) {
    std::string id = NewTaskId();
    PrepareModule(id);
    script.answer([&](winui::ModalRequest &) {
        JobSheetForm *sheet = OpenJobPropertySheet();
        JobSheetSchedulePage &schedule = sheet->Schedule;
        EXPECT_EQ(TriggerRows(schedule), 1);
        EXPECT_EQ(KindShown(schedule), KindOnce);
        JobSheetTaskPage &task = Page(sheet, sheet->TaskSheet)->Task;
        EXPECT_EQ(Text(task.Comment), "Type your comments here...");
        EXPECT_EQ(Text(task.Parameters), "\"" + id + "\"");
        SetText(task.Comment, "weekly PEAP check");
        return IDOK;
    });
    EXPECT_TRUE(dm->AddSchedule());
    EXPECT_EQ(SavedJob(JobNameOf(id))->Comment(), "weekly PEAP check");
    // The added job appears as the list's single row.
    EXPECT_EQ(Rows(), 1);
}

// Wine's Task Scheduler, not ours: a job saved without triggers (the sheet's
// Delete of the only one, then OK) is written with a disabled daily trigger
// at the time of the save, which every later reading of the job finds. The
// job in memory keeps none. Windows stores no trigger.
TEST_F(SchedulerTest, WineStoresAJobSavedWithoutTriggersWithADisabledDailyTrigger) {
    std::string id = NewTaskId();
    JobRef job = MakeJob(JobNameOf(id), {Daily9});
    job->SetTriggers({});
    // The expected begin date is taken before Save, since the stored trigger is dated at the time
    // of the save.
    const SYSTEMTIME saved = Today();
    job->Save();
    job->RefreshTriggers();
    EXPECT_EQ(job->TriggerCount(), 0);
    // The file holds one trigger while the job in memory, refreshed, holds none.
    ASSERT_EQ(StoredTriggers(JobNameOf(id)).size(), 1u);
    JobRef read = SavedJob(JobNameOf(id));
    ASSERT_EQ(read->TriggerCount(), 1);
    const TASK_TRIGGER &t = read->Trigger(0).Record;
    EXPECT_EQ(t.TriggerType, TASK_TIME_TRIGGER_DAILY);
    EXPECT_EQ(t.rgFlags, static_cast<DWORD>(TASK_TRIGGER_FLAG_DISABLED));
    EXPECT_EQ(t.wBeginYear, saved.wYear);
    EXPECT_EQ(t.wBeginMonth, saved.wMonth);
    EXPECT_EQ(t.wBeginDay, saved.wDay);
}

// The records handed to the Task Scheduler hold the fields of their kind and
// nothing else; bytes a record carries beyond them (here 0xAB everywhere)
// are zero. (Wine still writes unused bytes of its own into the job file.)
TEST(CleanTrigger, KeepsTheFieldsOfTheKindAndZeroesEveryOtherByte) {
    // Every byte is 0xAB except the type, so any field CleanTrigger copies shows up as 0xAB and
    // any it clears as zero.
    auto junk = [](TASK_TRIGGER_TYPE type) {
        TASK_TRIGGER t;
        FillMemory(&t, sizeof t, 0xAB);
        t.TriggerType = type;
        return t;
    };
    // What each kind keeps beyond the common fields.
    auto keep = [](TASK_TRIGGER &expected, const TASK_TRIGGER &from) {
        switch (from.TriggerType) {
        case TASK_TIME_TRIGGER_DAILY:
            expected.Type.Daily.DaysInterval = from.Type.Daily.DaysInterval;
            break;
        case TASK_TIME_TRIGGER_WEEKLY:
            expected.Type.Weekly = from.Type.Weekly;
            break;
        case TASK_TIME_TRIGGER_MONTHLYDATE:
            expected.Type.MonthlyDate.rgfDays = from.Type.MonthlyDate.rgfDays;
            expected.Type.MonthlyDate.rgfMonths = from.Type.MonthlyDate.rgfMonths;
            break;
        case TASK_TIME_TRIGGER_MONTHLYDOW:
            expected.Type.MonthlyDOW = from.Type.MonthlyDOW;
            break;
        default:
            break;
        }
    };
    const TASK_TRIGGER_TYPE kinds[] = {TASK_TIME_TRIGGER_ONCE,
                                       TASK_TIME_TRIGGER_DAILY,
                                       TASK_TIME_TRIGGER_WEEKLY,
                                       TASK_TIME_TRIGGER_MONTHLYDATE,
                                       TASK_TIME_TRIGGER_MONTHLYDOW,
                                       TASK_EVENT_TRIGGER_ON_IDLE,
                                       TASK_EVENT_TRIGGER_AT_SYSTEMSTART,
                                       TASK_EVENT_TRIGGER_AT_LOGON};
    for (TASK_TRIGGER_TYPE kind : kinds) {
        SCOPED_TRACE(kind);
        const TASK_TRIGGER from = junk(kind);
        TASK_TRIGGER expected;
        // expected is zeroed as a whole, padding included, because memcmp compares every byte.
        // CleanTrigger must therefore zero padding too.
        ZeroMemory(&expected, sizeof expected);
        // The size field is always sizeof, whatever the source holds; the source's is 0xABAB.
        expected.cbTriggerSize = sizeof expected;
        // Common WORD fields keep the fill as 0xABAB and DWORD fields as 0xABABABAB, showing they
        // are copied unchanged.
        expected.wBeginYear = expected.wBeginMonth = expected.wBeginDay = 0xABAB;
        expected.wEndYear = expected.wEndMonth = expected.wEndDay = 0xABAB;
        expected.wStartHour = expected.wStartMinute = 0xABAB;
        expected.MinutesDuration = expected.MinutesInterval = expected.rgFlags = 0xABABABAB;
        expected.TriggerType = kind;
        keep(expected, from);
        const TASK_TRIGGER clean = CleanTrigger(from);
        EXPECT_EQ(std::memcmp(&clean, &expected, sizeof clean), 0);
        // Named checks on the reserved and random-interval fields make a failure easier to read
        // than the memcmp alone.
        EXPECT_EQ(clean.Reserved1, 0);
        EXPECT_EQ(clean.Reserved2, 0);
        EXPECT_EQ(clean.wRandomMinutesInterval, 0);
    }
}
