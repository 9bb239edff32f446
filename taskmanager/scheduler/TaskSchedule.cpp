#include "taskmanager/scheduler/TaskSchedule.h"

#include "taskmanager/scheduler/SchedulerError.h"
#include "taskmanager/scheduler/TriggerText.h"
#include "winui/textconv.h"

#include <initguid.h>

#include <mstask.h>

bool SameJobName(const std::string &enumerated, const std::string &name) {
    return winui::AnsiUpperCase(enumerated) == winui::AnsiUpperCase(name + ".job");
}

// Strings the Task Scheduler hands out belong to the caller.
static std::string TakeCoString(LPWSTR s) {
    std::string a = winui::WideToAnsi(s);
    CoTaskMemFree(s);
    return a;
}

// ---------------------------------------------------------------------------
// TJclScheduledTask

// A string property of the job (get is one of ITask's getters).
template <class Getter> static std::string ReadString(ITask *task, Getter get) {
    LPWSTR s = nullptr;
    OleCheck((task->*get)(&s));
    return TakeCoString(s);
}

// A run time of the job, all zero when there is none: success codes other
// than S_OK (no valid trigger, disabled, has not run) mean no time.
template <class Getter> static SYSTEMTIME ReadRunTime(ITask *task, Getter get) {
    SYSTEMTIME st{};
    HRESULT hr = (task->*get)(&st);
    OleCheck(hr);
    if (hr != S_OK)
        st = SYSTEMTIME{};
    return st;
}

TJclScheduledTask::TJclScheduledTask(std::string taskName, winui::ComRef<ITask> task)
    : taskName_(std::move(taskName)), task_(std::move(task)) {}

// Activate and Delete take the name without the file extension.
static std::string WithoutJobExtension(const std::string &name) {
    if (name.size() >= 4 && winui::AnsiUpperCase(name.substr(name.size() - 4)) == ".JOB")
        return name.substr(0, name.size() - 4);
    return name;
}

std::string TJclScheduledTask::ItemName() const {
    return WithoutJobExtension(taskName_);
}

void TJclScheduledTask::RefreshTriggers() {
    std::vector<JobTrigger> triggers;
    WORD count = 0;
    OleCheck(task_->GetTriggerCount(&count));
    for (WORD i = 0; i < count; ++i) {
        winui::ComRef<ITaskTrigger> trigger;
        OleCheck(task_->GetTrigger(i, trigger.Put()));
        JobTrigger t;
        t.Record.cbTriggerSize = sizeof(TASK_TRIGGER);
        OleCheck(trigger->GetTrigger(&t.Record));
        LPWSTR text = nullptr;
        // The system's own description where it has one (Wine has none).
        if (trigger->GetTriggerString(&text) == S_OK && text)
            t.Text = TakeCoString(text);
        else
            t.Text = OwnTriggerText(t.Record);
        triggers.push_back(t);
    }
    triggers_.swap(triggers);
}

SYSTEMTIME TJclScheduledTask::NextRunTime() const {
    return ReadRunTime(task_.Get(), &ITask::GetNextRunTime);
}

SYSTEMTIME TJclScheduledTask::MostRecentRunTime() const {
    return ReadRunTime(task_.Get(), &ITask::GetMostRecentRunTime);
}

HRESULT TJclScheduledTask::Status() const {
    HRESULT status = 0;
    OleCheck(task_->GetStatus(&status));
    return status;
}

DWORD TJclScheduledTask::Flags() const {
    DWORD flags = 0;
    OleCheck(task_->GetFlags(&flags));
    return flags;
}

void TJclScheduledTask::SetFlags(DWORD flags) {
    OleCheck(task_->SetFlags(flags));
}

std::string TJclScheduledTask::ApplicationName() const {
    return ReadString(task_.Get(), &ITask::GetApplicationName);
}

void TJclScheduledTask::SetApplicationName(const std::string &value) {
    OleCheck(task_->SetApplicationName(winui::AnsiToWide(value).c_str()));
}

std::string TJclScheduledTask::Parameters() const {
    return ReadString(task_.Get(), &ITask::GetParameters);
}

void TJclScheduledTask::SetParameters(const std::string &value) {
    OleCheck(task_->SetParameters(winui::AnsiToWide(value).c_str()));
}

std::string TJclScheduledTask::WorkingDirectory() const {
    return ReadString(task_.Get(), &ITask::GetWorkingDirectory);
}

void TJclScheduledTask::SetWorkingDirectory(const std::string &value) {
    OleCheck(task_->SetWorkingDirectory(winui::AnsiToWide(value).c_str()));
}

std::string TJclScheduledTask::Comment() const {
    return ReadString(task_.Get(), &ITask::GetComment);
}

void TJclScheduledTask::SetComment(const std::string &value) {
    OleCheck(task_->SetComment(winui::AnsiToWide(value).c_str()));
}

std::string TJclScheduledTask::Creator() const {
    return ReadString(task_.Get(), &ITask::GetCreator);
}

void TJclScheduledTask::SetCreator(const std::string &value) {
    OleCheck(task_->SetCreator(winui::AnsiToWide(value).c_str()));
}

std::string TJclScheduledTask::AccountName() const {
    return ReadString(task_.Get(), &ITask::GetAccountInformation);
}

TASK_TRIGGER CleanTrigger(const TASK_TRIGGER &t) {
    TASK_TRIGGER c;
    ZeroMemory(&c, sizeof c);
    c.cbTriggerSize = sizeof c;
    c.wBeginYear = t.wBeginYear;
    c.wBeginMonth = t.wBeginMonth;
    c.wBeginDay = t.wBeginDay;
    c.wEndYear = t.wEndYear;
    c.wEndMonth = t.wEndMonth;
    c.wEndDay = t.wEndDay;
    c.wStartHour = t.wStartHour;
    c.wStartMinute = t.wStartMinute;
    c.MinutesDuration = t.MinutesDuration;
    c.MinutesInterval = t.MinutesInterval;
    c.rgFlags = t.rgFlags;
    c.TriggerType = t.TriggerType;
    switch (t.TriggerType) {
    case TASK_TIME_TRIGGER_DAILY:
        c.Type.Daily.DaysInterval = t.Type.Daily.DaysInterval;
        break;
    case TASK_TIME_TRIGGER_WEEKLY:
        c.Type.Weekly.WeeksInterval = t.Type.Weekly.WeeksInterval;
        c.Type.Weekly.rgfDaysOfTheWeek = t.Type.Weekly.rgfDaysOfTheWeek;
        break;
    case TASK_TIME_TRIGGER_MONTHLYDATE:
        c.Type.MonthlyDate.rgfDays = t.Type.MonthlyDate.rgfDays;
        c.Type.MonthlyDate.rgfMonths = t.Type.MonthlyDate.rgfMonths;
        break;
    case TASK_TIME_TRIGGER_MONTHLYDOW:
        c.Type.MonthlyDOW.wWhichWeek = t.Type.MonthlyDOW.wWhichWeek;
        c.Type.MonthlyDOW.rgfDaysOfTheWeek = t.Type.MonthlyDOW.rgfDaysOfTheWeek;
        c.Type.MonthlyDOW.rgfMonths = t.Type.MonthlyDOW.rgfMonths;
        break;
    default: // once, on idle, at system start, at logon: no more
        break;
    }
    return c;
}

void TJclScheduledTask::SetTriggers(const std::vector<TASK_TRIGGER> &records) {
    WORD count = 0;
    OleCheck(task_->GetTriggerCount(&count));
    // From the last one down: deleting shifts the later indexes.
    while (count > 0)
        OleCheck(task_->DeleteTrigger(--count));
    for (const TASK_TRIGGER &record : records) {
        WORD index = 0;
        winui::ComRef<ITaskTrigger> trigger;
        OleCheck(task_->CreateTrigger(&index, trigger.Put()));
        TASK_TRIGGER clean = CleanTrigger(record);
        OleCheck(trigger->SetTrigger(&clean));
    }
    RefreshTriggers();
}

void TJclScheduledTask::Save() {
    winui::ComRef<IPersistFile> file;
    OleCheck(task_->QueryInterface(IID_IPersistFile, file.PutVoid()));
    OleCheck(file->Save(nullptr, TRUE));
}

// ---------------------------------------------------------------------------
// TJclTaskSchedule

TJclTaskSchedule::TJclTaskSchedule() {
    OleCheck(CoCreateInstance(CLSID_CTaskScheduler, nullptr, CLSCTX_INPROC_SERVER,
                              IID_ITaskScheduler, scheduler_.PutVoid()));
}

void TJclTaskSchedule::Refresh() {
    std::vector<std::string> names;
    winui::ComRef<IEnumWorkItems> items;
    OleCheck(scheduler_->Enum(items.Put()));
    for (;;) {
        LPWSTR *batch = nullptr;
        ULONG fetched = 0;
        HRESULT hr = items->Next(16, &batch, &fetched);
        OleCheck(hr);
        for (ULONG i = 0; i < fetched; ++i)
            names.push_back(TakeCoString(batch[i]));
        if (batch)
            CoTaskMemFree(batch);
        if (hr != S_OK || fetched == 0)
            break;
    }

    std::vector<JobRef> jobs;
    for (const std::string &name : names) {
        // Deleted between the enumeration and now (by another program or
        // copy): not a job any more, and no reason to fail the whole list.
        JobRef job = Activate(name);
        if (!job)
            continue;
        job->RefreshTriggers();
        jobs.push_back(job);
    }
    // The previous entries go; an operation still holding one keeps it alive.
    jobs_.swap(jobs);
}

JobRef TJclTaskSchedule::Activate(const std::string &fileName) const {
    winui::ComRef<ITask> task;
    HRESULT hr = scheduler_->Activate(winui::AnsiToWide(WithoutJobExtension(fileName)).c_str(),
                                      IID_ITask, reinterpret_cast<IUnknown **>(task.Put()));
    if (hr == HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND))
        return nullptr;
    OleCheck(hr);
    return std::make_shared<TJclScheduledTask>(fileName, task);
}

JobRef TJclTaskSchedule::Open(const std::string &name) const {
    return Activate(name + ".job");
}

JobRef TJclTaskSchedule::Find(const std::string &name) const {
    for (const JobRef &job : jobs_)
        if (SameJobName(job->TaskName(), name))
            return job;
    return nullptr;
}

JobRef TJclTaskSchedule::Add(const std::string &name) {
    // Windows refuses a new job over an existing name; Wine would silently
    // take it over. Refuse on both, as Windows does.
    winui::ComRef<ITask> existing;
    if (scheduler_->Activate(winui::AnsiToWide(name).c_str(), IID_ITask,
                             reinterpret_cast<IUnknown **>(existing.Put())) == S_OK)
        OleCheck(HRESULT_FROM_WIN32(ERROR_FILE_EXISTS));

    winui::ComRef<ITask> task;
    OleCheck(scheduler_->NewWorkItem(winui::AnsiToWide(name).c_str(), CLSID_CTask, IID_ITask,
                                     reinterpret_cast<IUnknown **>(task.Put())));
    auto job = std::make_shared<TJclScheduledTask>(name + ".job", task);
    // Saved at once, empty, under the local system account; the account
    // call's answer is not examined.
    task->SetAccountInformation(L"", nullptr);
    job->Save();
    job->RefreshTriggers();
    jobs_.push_back(job);
    return job;
}

HRESULT TJclTaskSchedule::Remove(const JobRef &job) {
    HRESULT hr = scheduler_->Delete(winui::AnsiToWide(job->ItemName()).c_str());
    // A job gone already (another program or copy deleted it) is deleted.
    if (hr == HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND))
        hr = S_OK;
    if (FAILED(hr))
        return hr; // still there, so still listed
    for (auto it = jobs_.begin(); it != jobs_.end(); ++it)
        if (*it == job) {
            jobs_.erase(it);
            break;
        }
    return hr;
}
