// Our own job property sheet (Wine has no system pages), driven through the
// modal seam: the test sets the pages' controls with real messages and
// answers OK or Cancel.
#include "JobPropertySheet.h"
#include "JobSheetIds.h"
#include "SchedulerTestFixture.h"
#include "TriggerText.h"

#include <commctrl.h>
#include <prsht.h>

#include <gtest/gtest.h>

namespace {

HWND Page(HWND sheet, int index) {
    PropSheet_SetCurSel(sheet, nullptr, index);
    return PropSheet_GetCurrentPageHwnd(sheet);
}

std::string Text(HWND page, int id) {
    char buf[512] = "";
    GetDlgItemTextA(page, id, buf, sizeof buf);
    return buf;
}

void SetText(HWND page, int id, const std::string &text) {
    SetDlgItemTextA(page, id, text.c_str());
}

void Click(HWND page, int id) {
    SendDlgItemMessageA(page, id, BM_CLICK, 0, 0);
}

bool Checked(HWND page, int id) {
    return IsDlgButtonChecked(page, id) == BST_CHECKED;
}

void SetChecked(HWND page, int id, bool on) {
    if (Checked(page, id) != on)
        Click(page, id);
}

// As a user picking from the drop-down list.
void ChooseKind(HWND page, int kind) {
    HWND combo = GetDlgItem(page, IDC_JOB_TYPE);
    SendMessageA(combo, CB_SETCURSEL, kind, 0);
    SendMessageA(page, WM_COMMAND, MAKEWPARAM(IDC_JOB_TYPE, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(combo));
}

void SetPicker(HWND page, int id, WORD year, WORD month, WORD day, WORD hour, WORD minute) {
    SYSTEMTIME st = SystemTime(year, month, day, hour, minute);
    HWND picker = GetDlgItem(page, id);
    SendMessageA(picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st));
    NMDATETIMECHANGE nm{};
    nm.nmhdr.hwndFrom = picker;
    nm.nmhdr.idFrom = id;
    nm.nmhdr.code = DTN_DATETIMECHANGE;
    nm.dwFlags = GDT_VALID;
    nm.st = st;
    SendMessageA(page, WM_NOTIFY, id, reinterpret_cast<LPARAM>(&nm));
}

void SelectRow(HWND page, int row) {
    LVITEMA item{};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendDlgItemMessageA(page, IDC_JOB_TRIGGERS, LVM_SETITEMSTATE, row,
                        reinterpret_cast<LPARAM>(&item));
}

int TriggerRows(HWND page) {
    return static_cast<int>(SendDlgItemMessageA(page, IDC_JOB_TRIGGERS, LVM_GETITEMCOUNT, 0, 0));
}

std::string TabText(HWND sheet, int index) {
    char buf[64] = "";
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = buf;
    item.cchTextMax = sizeof buf;
    SendMessageA(PropSheet_GetTabControl(sheet), TCM_GETITEMA, index,
                 reinterpret_cast<LPARAM>(&item));
    return buf;
}

const TASK_TRIGGER Daily9 = TimeTrigger(TASK_TIME_TRIGGER_DAILY, 2031, 1, 1, 9, 0);

} // namespace

TEST_F(SchedulerTest, SheetIsCaptionedOpensOnScheduleAndHasNoApply) {
    std::string id = NewTaskId();
    MakeJob(JobNameOf(id), {Daily9});
    PrepareModule(id);
    dm->TaskSchedule->Refresh();
    dm->LoadSchedule(JobNameOf(id));
    script.answer([&](winui::ModalRequest &req) {
        HWND sheet = OpenJobPropertySheet();
        EXPECT_TRUE(sheet);
        EXPECT_EQ(req.caption, winui::app().title());
        char caption[128] = "";
        GetWindowTextA(sheet, caption, sizeof caption);
        EXPECT_NE(std::string(caption).find(winui::app().title()), std::string::npos) << caption;
        EXPECT_EQ(GetParent(sheet) ? GetParent(sheet) : GetWindow(sheet, GW_OWNER), host);
        HWND page = PropSheet_GetCurrentPageHwnd(sheet);
        EXPECT_EQ(PropSheet_HwndToIndex(sheet, page), 1);
        EXPECT_EQ(TriggerRows(page), 1);
        EXPECT_EQ(SendDlgItemMessageA(page, IDC_JOB_TYPE, CB_GETCURSEL, 0, 0), KindDaily);
        HWND apply = GetDlgItem(sheet, 0x3021);
        EXPECT_TRUE(!apply || !IsWindowVisible(apply));
        EXPECT_EQ(TabText(sheet, 0), "Task");
        EXPECT_EQ(TabText(sheet, 1), "Schedule");
        EXPECT_EQ(TabText(sheet, 2), "Settings");
        return IDCANCEL;
    });
    EXPECT_TRUE(dm->EditSchedule());
    EXPECT_EQ(script.seen().size(), 1u);
    EXPECT_FALSE(OpenJobPropertySheet());
}

TEST_F(SchedulerTest, TaskAndSettingsPagesEditTheJob) {
    std::string id = NewTaskId();
    // A logon trigger: the flag rule then keeps what the user set.
    MakeJob(JobNameOf(id), {EventTrigger(TASK_EVENT_TRIGGER_AT_LOGON)}, DefaultJobFlags);
    PrepareModule(id);
    AddListRow("At logon", JobNameOf(id));
    script.answer([&](winui::ModalRequest &) {
        HWND sheet = OpenJobPropertySheet();
        HWND task = Page(sheet, 0);
        EXPECT_EQ(Text(task, IDC_JOB_PROGRAM), "C:\\windows\\system32\\cmd.exe");
        EXPECT_EQ(Text(task, IDC_JOB_PARAMETERS), "\"" + id + "\"");
        EXPECT_TRUE(Checked(task, IDC_JOB_ENABLED));
        EXPECT_TRUE(Checked(task, IDC_JOB_LOGGEDON));
        SetText(task, IDC_JOB_PROGRAM, "C:\\Program Files\\Kestrovane\\Kestrovane.exe");
        SetText(task, IDC_JOB_PARAMETERS, "\"42\"");
        SetText(task, IDC_JOB_WORKDIR, "C:\\Program Files\\Kestrovane\\");
        SetText(task, IDC_JOB_COMMENT, "nightly check");
        SetChecked(task, IDC_JOB_ENABLED, false);
        HWND settings = Page(sheet, 2);
        EXPECT_TRUE(Checked(settings, IDC_JOB_NOT_ON_BATTERIES));
        EXPECT_TRUE(Checked(settings, IDC_JOB_KILL_ON_BATTERIES));
        EXPECT_FALSE(Checked(settings, IDC_JOB_WAKE));
        SetChecked(settings, IDC_JOB_WAKE, true);
        SetChecked(settings, IDC_JOB_DELETE_WHEN_DONE, true);
        SetChecked(settings, IDC_JOB_ONLY_IF_IDLE, true);
        SetChecked(settings, IDC_JOB_KILL_ON_IDLE_END, true);
        SetChecked(settings, IDC_JOB_NOT_ON_BATTERIES, false);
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
        SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
        AddListRow("x", JobNameOf(id));
        script.answer([&](winui::ModalRequest &) {
            HWND page = PropSheet_GetCurrentPageHwnd(OpenJobPropertySheet());
            SelectRow(page, 0);
            ChooseKind(page, c.kind);
            SetPicker(page, IDC_JOB_DATE, 2031, 3, 4, 0, 0);
            SetPicker(page, IDC_JOB_TIME, 2000, 1, 1, 14, 30);
            if (c.every)
                SetDlgItemInt(page, IDC_JOB_EVERY, c.every, FALSE);
            if (c.kind == KindWeekly)
                for (int i = 0; i < 7; ++i)
                    SetChecked(page, IDC_JOB_MONDAY + i, c.weekdays[i] != 0);
            if (c.monthDay)
                SetDlgItemInt(page, IDC_JOB_MONTHDAY, c.monthDay, FALSE);
            return IDOK;
        });
        ASSERT_TRUE(dm->EditSchedule());
        JobRef job = SavedJob(JobNameOf(id));
        ASSERT_EQ(job->TriggerCount(), 1);
        const TASK_TRIGGER &t = job->Trigger(0).Record;
        EXPECT_EQ(t.TriggerType, c.type);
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
        EXPECT_EQ(Cell(0, 0), OwnTriggerText(t));
    }
}

TEST_F(SchedulerTest, SchedulePageAddsAndDeletesTriggers) {
    std::string id = NewTaskId();
    MakeJob(JobNameOf(id), {Daily9}, DefaultJobFlags | TASK_FLAG_SYSTEM_REQUIRED);
    PrepareModule(id);
    AddListRow("x", JobNameOf(id));
    script.answer([&](winui::ModalRequest &) {
        HWND page = PropSheet_GetCurrentPageHwnd(OpenJobPropertySheet());
        Click(page, IDC_JOB_NEW);
        EXPECT_EQ(TriggerRows(page), 2);
        ChooseKind(page, KindAtLogon); // the new row is selected
        Click(page, IDC_JOB_NEW);
        ChooseKind(page, KindWeekly);
        SelectRow(page, 0);
        Click(page, IDC_JOB_DELETE);
        EXPECT_EQ(TriggerRows(page), 2);
        return IDOK;
    });
    ASSERT_TRUE(dm->EditSchedule());
    JobRef job = SavedJob(JobNameOf(id));
    ASSERT_EQ(job->TriggerCount(), 2);
    EXPECT_EQ(job->Trigger(0).Record.TriggerType, TASK_EVENT_TRIGGER_AT_LOGON);
    EXPECT_EQ(job->Trigger(1).Record.TriggerType, TASK_TIME_TRIGGER_WEEKLY);
    EXPECT_NE(job->Trigger(1).Record.Type.Weekly.rgfDaysOfTheWeek, 0);
    // A logon trigger: only "run only if logged on" goes.
    EXPECT_EQ(job->Flags(),
              static_cast<DWORD>(TASK_FLAG_DONT_START_IF_ON_BATTERIES |
                                 TASK_FLAG_KILL_IF_GOING_ON_BATTERIES | TASK_FLAG_SYSTEM_REQUIRED));
    EXPECT_EQ(Rows(), 2);
    EXPECT_EQ(Cell(0, 0), "At logon");

    // Every trigger deleted: "Not Scheduled", and the three default flags.
    script.answer([&](winui::ModalRequest &) {
        HWND page = PropSheet_GetCurrentPageHwnd(OpenJobPropertySheet());
        Click(page, IDC_JOB_DELETE);
        Click(page, IDC_JOB_DELETE);
        EXPECT_EQ(TriggerRows(page), 0);
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, IDC_JOB_DELETE)));
        return IDOK;
    });
    ASSERT_TRUE(dm->EditSchedule());
    // (Wine reads the saved job back with a daily trigger of its own.)
    EXPECT_EQ(SavedJob(JobNameOf(id))->Flags(), DefaultJobFlags);
    ASSERT_EQ(Rows(), 1);
    EXPECT_EQ(Cell(0, 0), "Not Scheduled");
    EXPECT_EQ(Cell(0, 1), JobNameOf(id));
}

TEST_F(SchedulerTest, CancelAfterEditsSavesNothing) {
    std::string id = NewTaskId();
    MakeJob(JobNameOf(id), {Daily9}, TASK_FLAG_SYSTEM_REQUIRED, "kept");
    PrepareModule(id);
    AddListRow("x", JobNameOf(id));
    script.answer([&](winui::ModalRequest &) {
        HWND sheet = OpenJobPropertySheet();
        HWND schedule = PropSheet_GetCurrentPageHwnd(sheet);
        Click(schedule, IDC_JOB_DELETE);
        SetText(Page(sheet, 0), IDC_JOB_COMMENT, "changed");
        SetChecked(Page(sheet, 2), IDC_JOB_WAKE, false);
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

TEST_F(SchedulerTest, AddScheduleSheetShowsTheNewJob) {
    std::string id = NewTaskId();
    PrepareModule(id);
    script.answer([&](winui::ModalRequest &) {
        HWND sheet = OpenJobPropertySheet();
        HWND schedule = PropSheet_GetCurrentPageHwnd(sheet);
        EXPECT_EQ(TriggerRows(schedule), 1);
        EXPECT_EQ(SendDlgItemMessageA(schedule, IDC_JOB_TYPE, CB_GETCURSEL, 0, 0), KindOnce);
        HWND task = Page(sheet, 0);
        EXPECT_EQ(Text(task, IDC_JOB_COMMENT), "Type your comments here...");
        EXPECT_EQ(Text(task, IDC_JOB_PARAMETERS), "\"" + id + "\"");
        SetText(task, IDC_JOB_COMMENT, "weekly PEAP check");
        return IDOK;
    });
    EXPECT_TRUE(dm->AddSchedule());
    EXPECT_EQ(SavedJob(JobNameOf(id))->Comment(), "weekly PEAP check");
    EXPECT_EQ(Rows(), 1);
}
