// Benchmark of the task list (not a test): the time from the program's start
// (the scheduler module, then the main window) to its filled task list over
// a work folder of N task files of which M have Task Scheduler jobs, against
// a floor measured in the same session: the same task files read with the
// profile API (the keys a row needs) and each of the M jobs opened once for
// its triggers and run times. It prints the process's windows at the filled
// list.
//
// Then, in the last round's window, two passes that show what the rows cost
// over a long life: every row of the list shown in the Log View, every Nth
// run, and every row deleted; then `churn` tasks created one at a time as New
// adds them, each shown, every Nth run, and each deleted. A run through
// cmd.exe takes about half a second under Wine, hence the Nth. Each pass
// prints the windows and the committed memory after it.
//
//   list_bench.exe [tasks [jobs [rounds [churn [run every]]]]]
//   (defaults 1000, 200, 5, 2000, 20; a churn of -1 leaves out both passes)
#include "taskmanager/program/bench/bench_clock.h"
#include "taskmanager/program/uGlobal.h"
#include "taskmanager/program/uMain.h"
#include "taskmanager/scheduler/jclTaskSche.h"
#include "taskmanager/taskfiles/TaskTestDir.h"
#include "taskmanager/taskfiles/uTaskRecord.h"
#include "testsupport/modal_script.h"
#include "testsupport/tempfolder.h"
#include "winui/app.h"
#include "winui/handles.h"
#include "winui/textconv.h"

#include <windows.h>

#include <mstask.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

struct BenchTask {
    std::string id;
    std::string jobName; // empty: run by hand
};

// The task files and jobs as the wizard leaves them: a daily trigger each.
std::vector<BenchTask> MakeTasks(const std::string &workDir, int tasks, int jobs) {
    std::vector<BenchTask> made;
    TJclTaskSchedule schedule;
    schedule.Refresh();
    for (int i = 0; i < tasks; ++i) {
        BenchTask t;
        t.id = std::to_string(9000000 + i);
        // Spread evenly, so that the jobs are not all at the start of the list.
        if (jobs > 0 && i % std::max(1, tasks / jobs) == 0 &&
            static_cast<int>(std::count_if(made.begin(), made.end(), [](const BenchTask &m) {
                return !m.jobName.empty();
            })) < jobs) {
            t.jobName = JobNamePrefix + t.id;
            if (JobRef old = schedule.Find(t.jobName))
                schedule.Remove(old);
            JobRef job = schedule.Add(t.jobName);
            job->SetApplicationName("C:\\windows\\system32\\cmd.exe");
            job->SetParameters("\"" + t.id + "\"");
            TASK_TRIGGER daily = FirstTrigger(SYSTEMTIME{2031, 3, 0, 4, 5, 6, 0, 0});
            daily.TriggerType = TASK_TIME_TRIGGER_DAILY;
            daily.Type.Daily.DaysInterval = 1;
            job->SetTriggers({daily});
            job->SetFlags(DefaultJobFlags);
            job->Save();
        }
        WriteBytes(TaskFilePath(workDir, t.id), "[Task]\r\nName=Bench task " + t.id +
                                                    "\r\nCreator=bench\r\nScheName=" + t.jobName +
                                                    "\r\nLastRunTime=5/6/2024 1:02:03 PM\r\n");
        made.push_back(t);
    }
    return made;
}

void DeleteJobs(const std::vector<BenchTask> &tasks) {
    TJclTaskSchedule schedule;
    for (const BenchTask &t : tasks)
        if (!t.jobName.empty())
            schedule.Scheduler()->Delete(winui::AnsiToWide(t.jobName).c_str());
}

std::string Profile(const std::string &path, const char *key) {
    char value[1024];
    GetPrivateProfileStringA("Task", key, "", value, sizeof value, path.c_str());
    return value;
}

// The floor: what a row needs, read directly, in two parts. Each returns a
// count the reads depend on, so that none is left out.
size_t ReadTaskFiles(const std::string &workDir, const std::vector<BenchTask> &tasks) {
    size_t seen = 0;
    for (const BenchTask &t : tasks) {
        const std::string path = TaskFilePath(workDir, t.id);
        for (const char *key : {"Name", "Creator", "ScheName", "LastRunTime"})
            seen += Profile(path, key).size();
    }
    return seen;
}

size_t OpenJobs(ITaskScheduler *scheduler, const std::vector<BenchTask> &tasks) {
    size_t seen = 0;
    for (const BenchTask &t : tasks) {
        if (t.jobName.empty())
            continue;
        winui::ComRef<ITask> task;
        if (FAILED(scheduler->Activate(winui::AnsiToWide(t.jobName).c_str(), IID_ITask,
                                       reinterpret_cast<IUnknown **>(task.Put()))))
            continue;
        WORD count = 0;
        task->GetTriggerCount(&count);
        for (WORD i = 0; i < count; ++i) {
            winui::ComRef<ITaskTrigger> trigger;
            if (SUCCEEDED(task->GetTrigger(i, trigger.Put()))) {
                TASK_TRIGGER record{};
                record.cbTriggerSize = sizeof record;
                trigger->GetTrigger(&record);
                seen += record.wStartHour;
            }
        }
        SYSTEMTIME next{}, last{};
        task->GetNextRunTime(&next);
        task->GetMostRecentRunTime(&last);
        HRESULT status = 0;
        DWORD flags = 0;
        task->GetStatus(&status);
        task->GetFlags(&flags);
        seen += next.wDay + last.wDay + flags;
    }
    return seen;
}

// The windows of this thread, top-level and child, as EnumThreadWindows
// and EnumChildWindows find them; Wine's GetGuiResources counts nothing.
BOOL CALLBACK CountChildWindow(HWND, LPARAM count) {
    ++*reinterpret_cast<int *>(count);
    return TRUE;
}

BOOL CALLBACK CountThreadWindow(HWND hwnd, LPARAM count) {
    ++*reinterpret_cast<int *>(count);
    EnumChildWindows(hwnd, CountChildWindow, count);
    return TRUE;
}

struct Footprint {
    int windows = 0;
    DWORD userObjects = 0;
    double committedMB = 0; // the process's committed private memory
};

Footprint Measure() {
    Footprint f;
    EnumThreadWindows(GetCurrentThreadId(), CountThreadWindow,
                      reinterpret_cast<LPARAM>(&f.windows));
    f.userObjects = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS);
    PROCESS_MEMORY_COUNTERS memory{};
    memory.cb = sizeof memory;
    if (GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory))
        f.committedMB = static_cast<double>(memory.PagefileUsage) / (1024.0 * 1024.0);
    return f;
}

std::string Text(const Footprint &f) {
    char text[160];
    std::snprintf(text, sizeof text,
                  "%d windows (GetGuiResources USER objects %lu), %.1f MB committed", f.windows,
                  static_cast<unsigned long>(f.userObjects), f.committedMB);
    return text;
}

// The user's way with a row: selected and clicked (the Log View shows its
// log), run to its end when `run`, then deleted with Yes to the question.
// False when a step failed.
bool ShowRunDelete(TfrmMain &form, winui::ListItem row, bool run) {
    form.lvTask.setSelected(row);
    form.lvTaskClick();
    if (run) {
        form.acRun.execute();
        if (row.imageIndex() != 1)
            return false;
        MSG msg;
        while (row.imageIndex() != 0 && GetMessageA(&msg, nullptr, 0, 0) > 0)
            winui::DispatchWithDialogKeys(msg);
        winui::app().processMessages();
    }
    winui::ModalScript script;
    script.answer(IDYES);
    const int rows = form.lvTask.count();
    form.acDelete.execute();
    winui::app().processMessages();
    return form.lvTask.count() == rows - 1 && script.seen().size() == 1;
}

} // namespace

int main(int argc, char **argv) {
    const int taskCount = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int jobCount = argc > 2 ? std::atoi(argv[2]) : 200;
    const int rounds = argc > 3 ? std::atoi(argv[3]) : 5;
    const int churn = argc > 4 ? std::atoi(argv[4]) : 2000;
    const int runEvery = argc > 5 ? std::max(1, std::atoi(argv[5])) : 20;
    if (rounds < 1) {
        std::fprintf(stderr, "list_bench: at least one round\n");
        return 2;
    }
    winui::app();
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    TaskTestDir dir;
    WorkDir = dir.WorkDir();
    OptionsFileName = WorkDir + "Options.ini";
    const std::vector<BenchTask> tasks = MakeTasks(WorkDir, taskCount, jobCount);
    const int scheduled = static_cast<int>(std::count_if(
        tasks.begin(), tasks.end(), [](const BenchTask &t) { return !t.jobName.empty(); }));

    double bestFloor = 1e9, bestStart = 1e9, bestWindow = 1e9;
    const Footprint bare = Measure();
    Footprint filled;
    std::unique_ptr<TdmJclTaskSche> module;
    std::unique_ptr<TfrmMain> form;
    for (int r = 0; r < rounds; ++r) {
        frmMain = nullptr;
        form.reset();
        dmJclTaskSche = nullptr;
        module.reset();
        double t0 = Now();
        winui::ComRef<ITaskScheduler> scheduler;
        CoCreateInstance(CLSID_CTaskScheduler, nullptr, CLSCTX_INPROC_SERVER, IID_ITaskScheduler,
                         scheduler.PutVoid());
        size_t seen = ReadTaskFiles(WorkDir, tasks);
        const double files = Now() - t0;
        seen += OpenJobs(scheduler.Get(), tasks);
        scheduler.Reset();
        const double floor = Now() - t0;
        bestFloor = std::min(bestFloor, floor);

        // The program's start: the module, then the window, which fills
        // its list when first shown.
        t0 = Now();
        module = std::make_unique<TdmJclTaskSche>();
        dmJclTaskSche = module.get();
        const double t1 = Now();
        form = std::make_unique<TfrmMain>();
        frmMain = form.get();
        const double t2 = Now();
        if (form->lvTask.count() != taskCount) {
            std::printf("the list holds %d rows, not %d\n", form->lvTask.count(), taskCount);
            return 1;
        }
        bestStart = std::min(bestStart, t2 - t0);
        bestWindow = std::min(bestWindow, t2 - t1);
        filled = Measure();
        std::printf("round %d: floor %.0f ms (task files %.0f ms; %zu), start to filled list %.0f "
                    "ms (module %.0f ms, "
                    "window %.0f ms); %d windows\n",
                    r + 1, floor * 1000, files * 1000, seen, (t2 - t0) * 1000, (t1 - t0) * 1000,
                    (t2 - t1) * 1000, filled.windows);
        winui::app().processMessages();
    }
    std::printf("before the window: %s\n", Text(bare).c_str());
    std::printf("at the filled list: %s\n", Text(filled).c_str());
    std::fflush(stdout);

    // Every row shown, run (every runEvery-th) and deleted, last row first;
    // a churn below 0 leaves out both passes.
    bool ok = true;
    if (churn < 0) {
        frmMain = nullptr;
        form.reset();
        dmJclTaskSche = nullptr;
        module.reset();
        DeleteJobs(tasks);
        std::printf("floor %.0f ms, start to filled list %.0f ms (%.2fx)\n", bestFloor * 1000,
                    bestStart * 1000, bestStart / bestFloor);
        return 0;
    }
    double t0 = Now();
    int ran = 0;
    for (int i = form->lvTask.count() - 1; i >= 0 && ok; --i) {
        const bool run = i % runEvery == 0;
        ok = ShowRunDelete(*form, form->lvTask.item(i), run);
        ran += run;
    }
    const Footprint swept = Measure();
    std::printf("%d rows shown and deleted, %d of them run, %s in %.0f ms: %s\n", taskCount, ran,
                ok ? "each" : "NOT each", (Now() - t0) * 1000, Text(swept).c_str());
    std::fflush(stdout);

    // New tasks, one at a time, each shown, run (every runEvery-th) and
    // deleted in the same window.
    t0 = Now();
    for (int i = 0; i < churn && ok; ++i) {
        const std::string id = std::to_string(8000000 + i);
        WriteBytes(TaskFilePath(WorkDir, id), "[Task]\r\nName=Churn task " + id + "\r\n");
        form->LoadTaskItem(id, winui::ListItem());
        form->UpdateTaskActions();
        ok = ShowRunDelete(*form, form->lvTask.selected(), i % runEvery == 0);
    }
    const Footprint churned = Measure();
    std::printf("%d new tasks shown, every %d run, and deleted, %s in %.0f ms: %s (%+d windows, "
                "%+.1f MB)\n",
                churn, runEvery, ok ? "each" : "NOT each", (Now() - t0) * 1000,
                Text(churned).c_str(), churned.windows - swept.windows,
                churned.committedMB - swept.committedMB);
    frmMain = nullptr;
    form.reset();
    dmJclTaskSche = nullptr;
    module.reset();

    DeleteJobs(tasks);
    std::printf("%d task files, %d with jobs, best of %d rounds\n", taskCount, scheduled, rounds);
    std::printf("floor (profile reads, each job opened once): %.0f ms\n", bestFloor * 1000);
    std::printf("start to filled list: %.0f ms (%.2fx the floor)\n", bestStart * 1000,
                bestStart / bestFloor);
    std::printf("of which the window, created, shown and filled: %.0f ms (%.2fx)\n",
                bestWindow * 1000, bestWindow / bestFloor);
    return ok ? 0 : 1;
}
