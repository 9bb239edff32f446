// The scheduler module: the single object through which the task wizard and
// the main window create, edit, list, enable, disable, delete and query the
// Task Scheduler jobs "Kestrovane - <task ID>" of the local computer.
//
// A job name argument is always given without ".job". Errors of the Task
// Scheduler raise TaskSchedulerError unless an operation says otherwise.
#ifndef TASKMANAGER_SCHEDULER_JCLTASKSCHE_H
#define TASKMANAGER_SCHEDULER_JCLTASKSCHE_H

#include "taskmanager/scheduler/SchedulerError.h"
#include "taskmanager/scheduler/TaskSchedule.h"
#include "taskmanager/taskfiles/uTaskRecord.h"

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

// Texts of a job's state, indexed as JobStatusText chooses them.
extern const char *const ScheduleStatusText[8];

// The status text of a job with these flags and this Task Scheduler status:
// "Disabled" by the flag alone, else by the status, "Unknown" for the rest.
const char *StatusTextOf(DWORD flags, HRESULT status);

// Flags of a new job, and of every job whose triggers are all time triggers
// after its property sheet's OK.
constexpr DWORD DefaultJobFlags = TASK_FLAG_RUN_ONLY_IF_LOGGED_ON |
                                  TASK_FLAG_DONT_START_IF_ON_BATTERIES |
                                  TASK_FLAG_KILL_IF_GOING_ON_BATTERIES;

class TdmJclTaskSche {
public:
    // Runs DataModuleCreate; its errors are shown and creation goes on.
    TdmJclTaskSche();
    // Runs DataModuleDestroy.
    ~TdmJclTaskSche();
    TdmJclTaskSche(const TdmJclTaskSche &) = delete;
    TdmJclTaskSche &operator=(const TdmJclTaskSche &) = delete;

    // The wizard's trigger list (a report list view with the columns
    // "Description" and a hidden "TaskScheName"); not owned. Set before
    // ListTriggers, LoadSchedule, DeleteSchedule, AddSchedule, EditSchedule.
    HWND TriggerListView = nullptr;
    // The Task Scheduler and its job list as last refreshed; null when the
    // connection could not be made at creation.
    std::unique_ptr<TJclTaskSchedule> TaskSchedule;
    // Owner of the job property sheet.
    HWND ParentWnd = nullptr;
    // The job AddSchedule creates, without ".job".
    std::string JobName;
    // The task ID the job gets as its parameter.
    std::string JobParams;

    void DataModuleCreate();
    void DataModuleDestroy();

    // Replaces the job JobName by a new one as AddSchedule gives it to the
    // property sheet: the first trigger, this program with JobParams, the
    // default comment and flags, the user's account. Not saved.
    JobRef NewJob();
    // False only when the Task Scheduler service is not running (after the
    // information box); true otherwise, after Cancel or a shown error too.
    bool AddSchedule();
    // False when the list is empty or the flag rule fails after OK; true
    // otherwise, after Cancel too. Other errors are raised.
    bool EditSchedule();
    // Fills TriggerListView from the job's triggers as last read; true when
    // the job has at least one.
    bool ListTriggers(const JobRef &job);
    // The rows ListTriggers writes, for a caller that keeps the list itself:
    // one per trigger, or one "Not Scheduled".
    static std::vector<ScheduleRow> TriggerRows(const JobRef &job);
    // Lists the named job from the job list as last refreshed; true when
    // found.
    bool LoadSchedule(const std::string &name);
    // Deletes the job that the list's first row names; true when the list
    // had rows. The caller clears the list.
    bool DeleteSchedule();
    // Deletes the named job found in the list as last refreshed; true when
    // it was there (and is gone now, or was gone already), false when it was
    // not. Raises when the Task Scheduler refuses the deletion.
    bool DeleteJob(const std::string &name);
    // Refreshes the job list and returns the named job, or null.
    JobRef FindJob(const std::string &name);
    // FindJob in two steps, for many look-ups over one refresh: each
    // refresh opens every job.
    void RefreshJobs();
    JobRef FindListedJob(const std::string &name); // in the list as last refreshed
    bool DisableJob(const std::string &name);
    bool EnableJob(const std::string &name);
    // The job's next run time as text, read from the job alone (the list
    // stays as last refreshed: a hand-over asks for it, and opening every
    // job for each would stop the window for as long as all of them take);
    // empty when there is no such job.
    std::string NextRunTimeText(const std::string &name);
    std::string JobStatusText(const JobRef &job);
    // "Never" for year 0; else short date, and unless exactly midnight a
    // blank and the long time.
    static std::string FormatRunTime(const SYSTEMTIME &time);
    bool SetJobAccount(const JobRef &job);
    bool DisableWorkItem(const JobRef &job);
    bool EnableWorkItem(const JobRef &job);

private:
    TJclTaskSchedule &Schedule();
    // After OK in the property sheet: the flags by the triggers, then save.
    void ApplyFlagRule(const JobRef &job);
    bool comInitialized_ = false;
};

// The one instance, created at start-up before the main window.
extern TdmJclTaskSche *dmJclTaskSche;

// The first trigger of a new job: once, on the given day at its hour and
// minute, without end date.
TASK_TRIGGER FirstTrigger(const SYSTEMTIME &now);

// The information box's text when AddSchedule finds the service stopped.
extern const char ServiceNotRunningText[];

#endif
