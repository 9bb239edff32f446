// Schedule page: the job's triggers with New and Delete, and the selected
// trigger's kind (once, daily, weekly, monthly, at system start, at logon),
// start date, start time and recurrence.
#include "JobSheetData.h"
#include "JobSheetIds.h"
#include "ListViewRows.h"
#include "TriggerText.h"

#include <commctrl.h>

namespace {

const char RowProp[] = "KestrovaneTriggerRow";  // selected row + 1
const char LoadingProp[] = "KestrovaneLoading"; // editors being filled

const char *const KindNames[] = {"Daily",   "Weekly", "Monthly", "Once", "At System Startup",
                                 "At Logon"};

int CurrentRow(HWND page) {
    return static_cast<int>(reinterpret_cast<INT_PTR>(GetPropA(page, RowProp))) - 1;
}

void SetCurrentRow(HWND page, int row) {
    SetPropA(page, RowProp, reinterpret_cast<HANDLE>(static_cast<INT_PTR>(row + 1)));
}

bool Loading(HWND page) {
    return GetPropA(page, LoadingProp) != nullptr;
}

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

TASK_TRIGGER NewTrigger() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    TASK_TRIGGER t{};
    t.cbTriggerSize = sizeof t;
    t.wBeginYear = now.wYear;
    t.wBeginMonth = now.wMonth;
    t.wBeginDay = now.wDay;
    t.wStartHour = 9;
    t.TriggerType = TASK_TIME_TRIGGER_DAILY;
    t.Type.Daily.DaysInterval = 1;
    return t;
}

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

void CreateControls(HWND page) {
    HWND list = AddControl(page, WC_LISTVIEWA, "",
                           WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_NOCOLUMNHEADER |
                               LVS_SINGLESEL | LVS_SHOWSELALWAYS,
                           7, 7, 180, 60, IDC_JOB_TRIGGERS, WS_EX_CLIENTEDGE);
    SendMessageA(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    RECT r;
    GetClientRect(list, &r);
    LVCOLUMNA col{};
    col.mask = LVCF_WIDTH;
    col.cx = r.right - r.left;
    SendMessageA(list, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&col));
    AddControl(page, "BUTTON", "&New", WS_TABSTOP | BS_PUSHBUTTON, 192, 7, 53, 14, IDC_JOB_NEW);
    AddControl(page, "BUTTON", "&Delete", WS_TABSTOP | BS_PUSHBUTTON, 192, 25, 53, 14,
               IDC_JOB_DELETE);

    AddControl(page, "STATIC", "Schedule Task:", 0, 7, 76, 80, 8, -1);
    HWND kind = AddControl(page, "COMBOBOX", "", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 7, 86,
                           80, 100, IDC_JOB_TYPE);
    for (const char *name : KindNames)
        SendMessageA(kind, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    AddControl(page, "STATIC", "Start time:", 0, 95, 76, 70, 8, -1);
    HWND time = AddControl(page, DATETIMEPICK_CLASSA, "", WS_TABSTOP | DTS_TIMEFORMAT | DTS_UPDOWN,
                           95, 86, 70, 12, IDC_JOB_TIME);
    SendMessageA(time, DTM_SETFORMATA, 0, reinterpret_cast<LPARAM>("h:mm tt"));
    AddControl(page, "STATIC", "Start date:", 0, 172, 76, 73, 8, -1);
    AddControl(page, DATETIMEPICK_CLASSA, "", WS_TABSTOP | DTS_SHORTDATEFORMAT, 172, 86, 73, 12,
               IDC_JOB_DATE);

    AddControl(page, "STATIC", "Every", 0, 7, 110, 25, 8, -1);
    AddControl(page, "EDIT", "1", WS_TABSTOP | WS_BORDER | ES_NUMBER, 35, 108, 30, 12,
               IDC_JOB_EVERY, WS_EX_CLIENTEDGE);
    AddControl(page, "STATIC", "day(s)", 0, 70, 110, 60, 8, IDC_JOB_EVERY_UNIT);
    static const char *const days[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    for (int i = 0; i < 7; ++i)
        AddControl(page, "BUTTON", days[i], WS_TABSTOP | BS_AUTOCHECKBOX, 7 + i * 34, 128, 32, 10,
                   IDC_JOB_MONDAY + i);
    AddControl(page, "STATIC", "Day", 0, 7, 150, 20, 8, -1);
    AddControl(page, "EDIT", "1", WS_TABSTOP | WS_BORDER | ES_NUMBER, 35, 148, 30, 12,
               IDC_JOB_MONTHDAY, WS_EX_CLIENTEDGE);
    AddControl(page, "STATIC", "of every month", 0, 70, 150, 80, 8, -1);
}

// Monday .. Sunday check boxes <-> TASK_MONDAY .. TASK_SUNDAY.
WORD WeekdayBit(int box) {
    return static_cast<WORD>(1 << ((box + 1) % 7));
}

void EnableEditors(HWND page, int kind) {
    bool timed = kind == KindDaily || kind == KindWeekly || kind == KindMonthly || kind == KindOnce;
    EnableWindow(GetDlgItem(page, IDC_JOB_TIME), timed);
    EnableWindow(GetDlgItem(page, IDC_JOB_DATE), timed);
    EnableWindow(GetDlgItem(page, IDC_JOB_EVERY), kind == KindDaily || kind == KindWeekly);
    for (int i = 0; i < 7; ++i)
        EnableWindow(GetDlgItem(page, IDC_JOB_MONDAY + i), kind == KindWeekly);
    EnableWindow(GetDlgItem(page, IDC_JOB_MONTHDAY), kind == KindMonthly);
    EnableWindow(GetDlgItem(page, IDC_JOB_TYPE), CurrentRow(page) >= 0);
    EnableWindow(GetDlgItem(page, IDC_JOB_DELETE), CurrentRow(page) >= 0);
    SetDlgItemTextA(page, IDC_JOB_EVERY_UNIT, kind == KindWeekly ? "week(s)" : "day(s)");
}

void LoadEditors(HWND page, const JobSheetData &d) {
    SetPropA(page, LoadingProp, reinterpret_cast<HANDLE>(1));
    int row = CurrentRow(page);
    int kind = -1;
    if (row >= 0 && row < static_cast<int>(d.Triggers.size())) {
        const TASK_TRIGGER &t = d.Triggers[row];
        kind = KindOf(t);
        SYSTEMTIME st{};
        st.wYear = t.wBeginYear;
        st.wMonth = t.wBeginMonth;
        st.wDay = t.wBeginDay;
        st.wHour = t.wStartHour;
        st.wMinute = t.wStartMinute;
        if (st.wYear >= 1601) {
            SendDlgItemMessageA(page, IDC_JOB_DATE, DTM_SETSYSTEMTIME, GDT_VALID,
                                reinterpret_cast<LPARAM>(&st));
            SendDlgItemMessageA(page, IDC_JOB_TIME, DTM_SETSYSTEMTIME, GDT_VALID,
                                reinterpret_cast<LPARAM>(&st));
        }
        WORD every = t.TriggerType == TASK_TIME_TRIGGER_WEEKLY  ? t.Type.Weekly.WeeksInterval
                     : t.TriggerType == TASK_TIME_TRIGGER_DAILY ? t.Type.Daily.DaysInterval
                                                                : 1;
        SetDlgItemInt(page, IDC_JOB_EVERY, every ? every : 1, FALSE);
        WORD weekdays =
            t.TriggerType == TASK_TIME_TRIGGER_WEEKLY ? t.Type.Weekly.rgfDaysOfTheWeek : 0;
        for (int i = 0; i < 7; ++i)
            CheckDlgButton(page, IDC_JOB_MONDAY + i,
                           (weekdays & WeekdayBit(i)) ? BST_CHECKED : BST_UNCHECKED);
        int monthDay = t.wBeginDay ? t.wBeginDay : 1;
        if (t.TriggerType == TASK_TIME_TRIGGER_MONTHLYDATE)
            for (int bit = 30; bit >= 0; --bit)
                if (t.Type.MonthlyDate.rgfDays & (1u << bit))
                    monthDay = bit + 1;
        SetDlgItemInt(page, IDC_JOB_MONTHDAY, monthDay, FALSE);
    }
    SendDlgItemMessageA(page, IDC_JOB_TYPE, CB_SETCURSEL, kind, 0);
    EnableEditors(page, kind);
    RemovePropA(page, LoadingProp);
}

void SetRowText(HWND page, int row, const TASK_TRIGGER &t) {
    ListSetCell(GetDlgItem(page, IDC_JOB_TRIGGERS), row, 0, OwnTriggerText(t));
}

// The editors' values into the selected trigger; returns whether its kind
// changed (the editors then show that kind's defaults).
bool StoreEditors(HWND page, JobSheetData &d) {
    int row = CurrentRow(page);
    int kind = static_cast<int>(SendDlgItemMessageA(page, IDC_JOB_TYPE, CB_GETCURSEL, 0, 0));
    if (row < 0 || row >= static_cast<int>(d.Triggers.size()) || kind < 0)
        return false;
    TASK_TRIGGER &t = d.Triggers[row];
    const bool changed = kind != KindOf(t);
    SYSTEMTIME date{}, time{};
    if (SendDlgItemMessageA(page, IDC_JOB_DATE, DTM_GETSYSTEMTIME, 0,
                            reinterpret_cast<LPARAM>(&date)) == GDT_VALID) {
        t.wBeginYear = date.wYear;
        t.wBeginMonth = date.wMonth;
        t.wBeginDay = date.wDay;
    }
    if (SendDlgItemMessageA(page, IDC_JOB_TIME, DTM_GETSYSTEMTIME, 0,
                            reinterpret_cast<LPARAM>(&time)) == GDT_VALID) {
        t.wStartHour = time.wHour;
        t.wStartMinute = time.wMinute;
    }
    UINT every = GetDlgItemInt(page, IDC_JOB_EVERY, nullptr, FALSE);
    if (every < 1)
        every = 1;
    if (every > 0xFFFF)
        every = 0xFFFF;
    WORD weekdays = 0;
    for (int i = 0; i < 7; ++i)
        if (IsDlgButtonChecked(page, IDC_JOB_MONDAY + i) == BST_CHECKED)
            weekdays |= WeekdayBit(i);
    UINT monthDay = GetDlgItemInt(page, IDC_JOB_MONTHDAY, nullptr, FALSE);
    if (monthDay < 1 || monthDay > 31)
        monthDay = t.wBeginDay ? t.wBeginDay : 1;

    WORD months = t.TriggerType == TASK_TIME_TRIGGER_MONTHLYDATE ? t.Type.MonthlyDate.rgfMonths : 0;
    t.Type = TRIGGER_TYPE_UNION{};
    switch (kind) {
    case KindDaily:
        t.TriggerType = TASK_TIME_TRIGGER_DAILY;
        t.Type.Daily.DaysInterval = static_cast<WORD>(changed ? 1 : every);
        break;
    case KindWeekly:
        t.TriggerType = TASK_TIME_TRIGGER_WEEKLY;
        t.Type.Weekly.WeeksInterval = static_cast<WORD>(changed ? 1 : every);
        if (changed || !weekdays)
            weekdays = DayOfWeekBit(t.wBeginYear, t.wBeginMonth, t.wBeginDay);
        t.Type.Weekly.rgfDaysOfTheWeek = weekdays;
        break;
    case KindMonthly:
        t.TriggerType = TASK_TIME_TRIGGER_MONTHLYDATE;
        t.Type.MonthlyDate.rgfDays = 1u << (monthDay - 1);
        t.Type.MonthlyDate.rgfMonths = months ? months : 0xFFF;
        break;
    case KindOnce:
        t.TriggerType = TASK_TIME_TRIGGER_ONCE;
        break;
    case KindAtStartup:
        t.TriggerType = TASK_EVENT_TRIGGER_AT_SYSTEMSTART;
        break;
    default:
        t.TriggerType = TASK_EVENT_TRIGGER_AT_LOGON;
        break;
    }
    SetRowText(page, row, t);
    return changed;
}

void FillList(HWND page, const JobSheetData &d, int select) {
    HWND list = GetDlgItem(page, IDC_JOB_TRIGGERS);
    SetPropA(page, LoadingProp, reinterpret_cast<HANDLE>(1));
    SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
    for (const TASK_TRIGGER &t : d.Triggers)
        ListAddRow(list, OwnTriggerText(t));
    if (select >= static_cast<int>(d.Triggers.size()))
        select = static_cast<int>(d.Triggers.size()) - 1;
    SetCurrentRow(page, select);
    if (select >= 0) {
        LVITEMA item{};
        item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        item.state = LVIS_SELECTED | LVIS_FOCUSED;
        SendMessageA(list, LVM_SETITEMSTATE, select, reinterpret_cast<LPARAM>(&item));
    }
    RemovePropA(page, LoadingProp);
    LoadEditors(page, d);
}

void StoreUnlessLoading(HWND page, JobSheetData &d) {
    if (!Loading(page))
        StoreEditors(page, d);
}

void OnChange(HWND page, JobSheetData &d) {
    if (Loading(page))
        return;
    if (StoreEditors(page, d))
        LoadEditors(page, d);
}

} // namespace

INT_PTR CALLBACK SchedulePageProc(HWND page, UINT msg, WPARAM wParam, LPARAM lParam) {
    JobSheetData *d = PageData(page);
    switch (msg) {
    case WM_INITDIALOG:
        SetPageData(page, lParam);
        CreateControls(page);
        FillList(page, *PageData(page), 0);
        return TRUE;
    case WM_DESTROY:
        RemovePropA(page, RowProp);
        RemovePropA(page, LoadingProp);
        return FALSE;
    case WM_COMMAND: {
        if (!d)
            return FALSE;
        int id = LOWORD(wParam);
        int code = HIWORD(wParam);
        if (id == IDC_JOB_NEW && code == BN_CLICKED) {
            StoreEditors(page, *d);
            d->Triggers.push_back(NewTrigger());
            FillList(page, *d, static_cast<int>(d->Triggers.size()) - 1);
        } else if (id == IDC_JOB_DELETE && code == BN_CLICKED) {
            int row = CurrentRow(page);
            if (row >= 0 && row < static_cast<int>(d->Triggers.size())) {
                d->Triggers.erase(d->Triggers.begin() + row);
                FillList(page, *d, row);
            }
        } else if ((id == IDC_JOB_TYPE && code == CBN_SELCHANGE) ||
                   ((id == IDC_JOB_EVERY || id == IDC_JOB_MONTHDAY) && code == EN_CHANGE) ||
                   (id >= IDC_JOB_MONDAY && id < IDC_JOB_MONDAY + 7 && code == BN_CLICKED)) {
            OnChange(page, *d);
        }
        return FALSE;
    }
    case WM_NOTIFY: {
        auto *hdr = reinterpret_cast<NMHDR *>(lParam);
        if (!d)
            return FALSE;
        if (hdr->idFrom == IDC_JOB_TRIGGERS && hdr->code == LVN_ITEMCHANGED) {
            auto *nm = reinterpret_cast<NMLISTVIEW *>(lParam);
            if (!Loading(page) && (nm->uChanged & LVIF_STATE) && (nm->uNewState & LVIS_SELECTED) &&
                nm->iItem != CurrentRow(page)) {
                StoreEditors(page, *d);
                SetCurrentRow(page, nm->iItem);
                LoadEditors(page, *d);
            }
            return FALSE;
        }
        if (hdr->code == DTN_DATETIMECHANGE) {
            OnChange(page, *d);
            return FALSE;
        }
        return StorePageOnLeave(page, lParam, StoreUnlessLoading);
    }
    }
    return FALSE;
}
