/*
 * Holds the one scheduler module object: at creation it initialises COM, starts the Task Scheduler
 * service when it is stopped, and connects and refreshes the job list. AddSchedule and
 * EditSchedule run a job through the property sheet, then ApplyFlagRule, RefreshTriggers and
 * ListTriggers. ListTriggers writes the job's name into the first row's hidden second column,
 * which EditSchedule and DeleteSchedule later read back. Every look-up goes through Schedule(),
 * which raises while there is no connection. Callers keep their own JobRef because a refresh
 * replaces the list's entries.
 */
#include "taskmanager/scheduler/jclTaskSche.h"

#include "taskmanager/scheduler/JobPropertySheet.h"
#include "taskmanager/scheduler/ListViewRows.h"
#include "taskmanager/scheduler/uStartServices.h"
#include "winui/app.h"
#include "winui/msgbox.h"
#include "winui/system.h"
#include "winui/textconv.h"

#include <commctrl.h>

TdmJclTaskSche *dmJclTaskSche = nullptr;

// StatusTextOf picks index 5 by the disabled flag alone and the other indices by the status.
const char *const ScheduleStatusText[8] = {
    "Unknown",
    "Ready",
    "Running",
    "Not Scheduled",
    "Has Not Run",
    "Disabled",
    "No more runs scheduled",
    "No triggers or the existing triggers are disabled or not set",
};

const char ServiceNotRunningText[] = "The Window Task Scheduler Service is not running!,\n"
                                     "Please startting the service before \"Select\"";

// rgFlags stays zero, so TASK_TRIGGER_FLAG_HAS_END_DATE is off and the end fields do not limit the
// trigger.
TASK_TRIGGER FirstTrigger(const SYSTEMTIME &now) {
    TASK_TRIGGER t{};
    t.cbTriggerSize = sizeof(TASK_TRIGGER);
    t.wBeginYear = now.wYear;
    t.wBeginMonth = now.wMonth;
    t.wBeginDay = now.wDay;
    t.wEndYear = 9999;
    t.wEndMonth = 12;
    t.wEndDay = 31;
    t.wStartHour = now.wHour;
    t.wStartMinute = now.wMinute;
    t.TriggerType = TASK_TIME_TRIGGER_ONCE;
    return t;
}

// ---------------------------------------------------------------------------

TdmJclTaskSche::TdmJclTaskSche() {
    DataModuleCreate();
}

TdmJclTaskSche::~TdmJclTaskSche() {
    DataModuleDestroy();
}

void TdmJclTaskSche::DataModuleCreate() {
    // S_OK and S_FALSE both count as success, and only a success is balanced by CoUninitialize in
    // DataModuleDestroy.
    comInitialized_ = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    // Separate try blocks: a failure to start the service is shown and the connection is still
    // tried.
    try {
        if (!IsServiceRunning(ScheduleServiceName))
            StartServiceAndWait(ScheduleServiceName);
    } catch (const std::exception &e) {
        winui::app().showException(e);
    }
    try {
        // TaskSchedule is set before Refresh, so a failing refresh keeps the connection with the
        // list not rebuilt, whereas a failing constructor leaves TaskSchedule null.
        TaskSchedule = std::make_unique<TJclTaskSchedule>();
        TaskSchedule->Refresh();
    } catch (const std::exception &e) {
        winui::app().showException(e);
    }
}

void TdmJclTaskSche::DataModuleDestroy() {
    // The schedule's COM references are released before COM is uninitialised.
    TaskSchedule.reset();
    if (comInitialized_)
        CoUninitialize();
    comInitialized_ = false;
}

TJclTaskSchedule &TdmJclTaskSche::Schedule() {
    if (!TaskSchedule)
        throw TaskSchedulerError(SCHED_E_SERVICE_NOT_RUNNING,
                                 "There is no connection to the Task Scheduler");
    return *TaskSchedule;
}

JobRef TdmJclTaskSche::NewJob() {
    TJclTaskSchedule &schedule = Schedule();
    // The refresh lets DeleteJob see a job made since the last refresh, and Add fails on an
    // existing name, hence the delete first; a refused delete raises and aborts NewJob.
    schedule.Refresh();
    DeleteJob(JobName);
    JobRef job = schedule.Add(JobName);

    SYSTEMTIME now;
    GetLocalTime(&now);
    {
        // The answers of these two calls are not examined.
        WORD index = 0;
        winui::ComRef<ITaskTrigger> trigger;
        if (SUCCEEDED(job->Task()->CreateTrigger(&index, trigger.Put())) && trigger) {
            TASK_TRIGGER record = FirstTrigger(now);
            trigger->SetTrigger(&record);
        }
    }
    job->SetApplicationName(winui::ProgramPath());
    job->SetCreator(winui::WindowsUserName());
    // The quotes keep a task ID with blanks as one argument.
    job->SetParameters("\"" + JobParams + "\"");
    job->SetComment(DefaultComments);
    job->SetWorkingDirectory(winui::ProgramFolder());
    job->SetFlags(DefaultJobFlags);
    SetJobAccount(job);
    return job;
}

bool TdmJclTaskSche::AddSchedule() {
    try {
        if (!IsServiceRunning(ScheduleServiceName)) {
            winui::ShowInformation(ServiceNotRunningText);
            return false;
        }
        // Held here to the end: a refresh in the sheet's message loop drops
        // the list's own reference.
        JobRef job = NewJob();
        // Cancel returns true without the flag rule or a new listing.
        if (!ShowJobPropertySheet(job, ParentWnd))
            return true;
        try {
            // The flag rule's errors are dropped here, unlike in EditSchedule, which returns false
            // for them.
            ApplyFlagRule(job);
        } catch (const std::exception &) {
            // Swallowed: the list below still shows what the job holds.
        }
        job->RefreshTriggers();
        ListTriggers(job);
    } catch (const std::exception &e) {
        winui::app().showException(e);
    }
    return true;
}

bool TdmJclTaskSche::EditSchedule() {
    if (!TriggerListView || ListRowCount(TriggerListView) == 0)
        return false;
    // Row 0, column 1 is the hidden TaskScheName that ListTriggers writes.
    const std::string name = ListCellText(TriggerListView, 0, 1);
    JobRef job = FindJob(name);
    if (!job)
        throw TaskSchedulerError(HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND),
                                 "The scheduled job \"" + name + "\" no longer exists");
    // Refreshes the parameter in memory to the current JobParams before the sheet shows it.
    job->SetParameters("\"" + JobParams + "\"");
    if (!ShowJobPropertySheet(job, ParentWnd))
        return true;
    try {
        ApplyFlagRule(job);
        job->RefreshTriggers();
        ListTriggers(job);
    } catch (const std::exception &) {
        return false;
    }
    return true;
}

// Re-reads the triggers first so the rule sees what the sheet left. Daily plus logon clears only
// RUN_ONLY_IF_LOGGED_ON; time triggers alone reset the flags to DefaultJobFlags, which also clears
// TASK_FLAG_DISABLED.
void TdmJclTaskSche::ApplyFlagRule(const JobRef &job) {
    job->RefreshTriggers();
    bool eventTrigger = false;
    for (int i = 0; i < job->TriggerCount(); ++i) {
        TASK_TRIGGER_TYPE type = job->Trigger(i).Record.TriggerType;
        if (type == TASK_EVENT_TRIGGER_AT_SYSTEMSTART || type == TASK_EVENT_TRIGGER_AT_LOGON)
            eventTrigger = true;
    }
    // A job started at system start or logon must run without a logged-on
    // user; time triggers keep the fixed set.
    if (eventTrigger)
        job->SetFlags(job->Flags() & ~static_cast<DWORD>(TASK_FLAG_RUN_ONLY_IF_LOGGED_ON));
    else
        job->SetFlags(DefaultJobFlags);
    job->Save();
}

std::vector<ScheduleRow> TdmJclTaskSche::TriggerRows(const JobRef &job) {
    std::vector<ScheduleRow> rows;
    for (int i = 0; i < job->TriggerCount(); ++i)
        rows.push_back({job->TriggerText(i), ""});
    // The placeholder row makes sure rows[0] exists for the name below, so two triggers give two
    // rows with the name in the first only.
    if (rows.empty())
        rows.push_back({"Not Scheduled", ""});
    rows[0].TaskScheName = job->ItemName();
    return rows;
}

bool TdmJclTaskSche::ListTriggers(const JobRef &job) {
    const bool any = job->TriggerCount() > 0;
    HWND list = TriggerListView;
    // Without a list nothing is written, but the answer still reports whether triggers exist.
    if (!list)
        return any;
    SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
    const std::vector<ScheduleRow> rows = TriggerRows(job);
    for (const ScheduleRow &row : rows)
        ListAddRow(list, row.Description);
    ListSetCell(list, 0, 1, rows[0].TaskScheName);
    return any;
}

bool TdmJclTaskSche::LoadSchedule(const std::string &name) {
    // Uses the list as last refreshed, without a refresh of its own.
    JobRef job = Schedule().Find(name);
    if (!job)
        return false;
    ListTriggers(job);
    return true;
}

bool TdmJclTaskSche::DeleteSchedule() {
    if (!TriggerListView || ListRowCount(TriggerListView) == 0)
        return false;
    const std::string name = ListCellText(TriggerListView, 0, 1);
    // Refreshes so the deletion acts on current jobs; true is returned even when no job of that
    // name was found.
    Schedule().Refresh();
    DeleteJob(name);
    return true;
}

bool TdmJclTaskSche::DeleteJob(const std::string &name) {
    TJclTaskSchedule &schedule = Schedule();
    JobRef job = schedule.Find(name);
    if (!job)
        return false;
    // A refusal (another user's job, access denied) is raised: the job would
    // otherwise go on starting the program for a task that is gone.
    const HRESULT hr = schedule.Remove(job);
    if (FAILED(hr))
        throw TaskSchedulerError(hr, "The scheduled job \"" + job->ItemName() +
                                         "\" cannot be deleted: " + OleErrorText(hr));
    return true;
}

JobRef TdmJclTaskSche::FindJob(const std::string &name) {
    RefreshJobs();
    return FindListedJob(name);
}

void TdmJclTaskSche::RefreshJobs() {
    Schedule().Refresh();
}

JobRef TdmJclTaskSche::FindListedJob(const std::string &name) {
    return Schedule().Find(name);
}

bool TdmJclTaskSche::DisableJob(const std::string &name) {
    JobRef job = FindJob(name);
    return job ? DisableWorkItem(job) : false;
}

bool TdmJclTaskSche::EnableJob(const std::string &name) {
    JobRef job = FindJob(name);
    return job ? EnableWorkItem(job) : false;
}

std::string TdmJclTaskSche::NextRunTimeText(const std::string &name) {
    // Opens only this job, so the list and its JobRefs stay as they are.
    JobRef job = Schedule().Open(name);
    return job ? FormatRunTime(job->NextRunTime()) : std::string();
}

const char *StatusTextOf(DWORD flags, HRESULT status) {
    // The flag wins over the status: a disabled job reported as running reads "Disabled".
    if (flags & TASK_FLAG_DISABLED)
        return ScheduleStatusText[5];
    switch (status) {
    case SCHED_S_TASK_READY:
        return ScheduleStatusText[1];
    case SCHED_S_TASK_RUNNING:
        return ScheduleStatusText[2];
    case SCHED_S_TASK_NOT_SCHEDULED:
        return ScheduleStatusText[3];
    case SCHED_S_TASK_HAS_NOT_RUN:
        return ScheduleStatusText[4];
    case SCHED_S_TASK_NO_MORE_RUNS:
        return ScheduleStatusText[6];
    case SCHED_S_TASK_NO_VALID_TRIGGERS:
        return ScheduleStatusText[7];
    default: // SCHED_S_TASK_DISABLED and SCHED_S_TASK_TERMINATED among them
        return ScheduleStatusText[0];
    }
}

std::string TdmJclTaskSche::JobStatusText(const JobRef &job) {
    job->RefreshTriggers();
    return StatusTextOf(job->Flags(), job->Status());
}

std::string TdmJclTaskSche::FormatRunTime(const SYSTEMTIME &time) {
    // Year 0 is the all-zero time NextRunTime gives when there is no run.
    if (time.wYear == 0)
        return "Never";
    char date[128] = "";
    if (!GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &time, nullptr, date, sizeof date))
        RaiseLastOSError();
    std::string text = date;
    if (time.wHour == 0 && time.wMinute == 0 && time.wSecond == 0)
        return text;
    char clock[128] = "";
    // Flags 0 keep the seconds; a failing format raises rather than returning a partial text.
    if (!GetTimeFormatA(LOCALE_USER_DEFAULT, 0, &time, nullptr, clock, sizeof clock))
        RaiseLastOSError();
    return text + " " + clock;
}

bool TdmJclTaskSche::SetJobAccount(const JobRef &job) {
    // The answer is not examined: a null password goes with
    // TASK_FLAG_RUN_ONLY_IF_LOGGED_ON.
    job->Task()->SetAccountInformation(winui::AnsiToWide(winui::WindowsUserName()).c_str(),
                                       nullptr);
    return true;
}

// Sets or clears TASK_FLAG_DISABLED, keeping every other flag; saves the
// job and re-reads its triggers.
static bool SetDisabledFlag(const JobRef &job, bool disabled) {
    // Example: DefaultJobFlags becomes DefaultJobFlags|TASK_FLAG_DISABLED on disable and goes back
    // on enable; other bits stay.
    const DWORD others = job->Flags() & ~static_cast<DWORD>(TASK_FLAG_DISABLED);
    job->SetFlags(disabled ? others | TASK_FLAG_DISABLED : others);
    job->Save();
    job->RefreshTriggers();
    // Errors from Save raise, so a returned value is always true.
    return true;
}

bool TdmJclTaskSche::DisableWorkItem(const JobRef &job) {
    return SetDisabledFlag(job, true);
}

bool TdmJclTaskSche::EnableWorkItem(const JobRef &job) {
    return SetDisabledFlag(job, false);
}
