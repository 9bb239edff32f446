// The local computer's Task Scheduler (version 1.0 interfaces) and its job
// list: TJclTaskSchedule holds the connection and the jobs as last refreshed,
// TJclScheduledTask one job with its triggers as last read. Every failing
// call raises TaskSchedulerError.
#ifndef TASKMANAGER_SCHEDULER_TASKSCHEDULE_H
#define TASKMANAGER_SCHEDULER_TASKSCHEDULE_H

#include "winui/handles.h"

#include <windows.h>

#include <mstask.h>

#include <memory>
#include <string>
#include <vector>

// One trigger as last read: the system's record and its text.
struct JobTrigger {
    TASK_TRIGGER Record{};
    std::string Text;
};

class TJclScheduledTask {
public:
    TJclScheduledTask(std::string taskName, winui::ComRef<ITask> task);

    // The job file's name as enumerated, ending in ".job".
    const std::string &TaskName() const { return taskName_; }
    // The name without ".job", as ITaskScheduler takes it.
    std::string ItemName() const;
    ITask *Task() const { return task_.Get(); }

    // Reads the triggers again from the job in memory.
    void RefreshTriggers();
    int TriggerCount() const { return static_cast<int>(triggers_.size()); }
    const JobTrigger &Trigger(int index) const { return triggers_.at(index); }
    const std::string &TriggerText(int index) const { return triggers_.at(index).Text; }

    // All zero when there is no such time.
    SYSTEMTIME NextRunTime() const;
    SYSTEMTIME MostRecentRunTime() const;
    HRESULT Status() const;
    DWORD Flags() const;
    void SetFlags(DWORD flags);

    std::string ApplicationName() const;
    void SetApplicationName(const std::string &value);
    std::string Parameters() const;
    void SetParameters(const std::string &value);
    std::string WorkingDirectory() const;
    void SetWorkingDirectory(const std::string &value);
    std::string Comment() const;
    void SetComment(const std::string &value);
    std::string Creator() const;
    void SetCreator(const std::string &value);
    std::string AccountName() const;

    // Replaces the job's triggers in memory by these records, in this order.
    void SetTriggers(const std::vector<TASK_TRIGGER> &records);

    // Writes the job file (IPersistFile::Save, no file name, remember on).
    void Save();

private:
    std::string taskName_;
    winui::ComRef<ITask> task_;
    std::vector<JobTrigger> triggers_;
};

// The record as a job is to keep it: the fields of its kind, zero in the
// reserved fields and in every byte its kind does not use. A record may
// carry bytes nobody set (a union initialised by its first member sets two
// of its eight bytes), which a Task Scheduler that stores the record as
// given would write into the job file. SetTriggers hands over only these.
TASK_TRIGGER CleanTrigger(const TASK_TRIGGER &t);

// Held by the list and by every operation still working on the job, so that
// a refresh in a nested message loop cannot free a job in use.
using JobRef = std::shared_ptr<TJclScheduledTask>;

class TJclTaskSchedule {
public:
    // Connects to the local computer's Task Scheduler.
    TJclTaskSchedule();

    // Rebuilds the job list: enumerates the jobs, opens each one and reads
    // its triggers.
    void Refresh();
    int TaskCount() const { return static_cast<int>(jobs_.size()); }
    // A reference of the caller's own: a refresh in a nested message loop
    // drops the list's entries, not the job handed out.
    JobRef Tasks(int index) const { return jobs_.at(index); }

    // First job in list order whose enumerated name equals name + ".job",
    // letters compared without regard to case; null when there is none.
    JobRef Find(const std::string &name) const;
    // The job of that name (without ".job") opened afresh from the Task
    // Scheduler on its own, for one look at it: the list stays as it is.
    // Null when there is none.
    JobRef Open(const std::string &name) const;
    // Creates a job of that name (without ".job"), saves it empty and adds it
    // to the list. Fails when a job of that name exists.
    JobRef Add(const std::string &name);
    // Deletes the job from the Task Scheduler and from the list; a job that
    // is gone already counts as deleted. The Task Scheduler's answer is
    // returned, not raised; a job it refused to delete stays listed.
    HRESULT Remove(const JobRef &job);

    ITaskScheduler *Scheduler() const { return scheduler_.Get(); }

private:
    // The job of that file name ("<name>.job"); null when there is none.
    JobRef Activate(const std::string &fileName) const;

    winui::ComRef<ITaskScheduler> scheduler_;
    std::vector<JobRef> jobs_;
};

// The job name rule's comparison: upper-case forms equal.
bool SameJobName(const std::string &enumerated, const std::string &name);

#endif
