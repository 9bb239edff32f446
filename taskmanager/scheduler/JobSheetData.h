// What our own job property sheet edits: a copy of the job's settings that
// the pages change and OK writes back.
#ifndef TASKMANAGER_SCHEDULER_JOBSHEETDATA_H
#define TASKMANAGER_SCHEDULER_JOBSHEETDATA_H

#include "taskmanager/scheduler/TaskSchedule.h"

#include <string>
#include <vector>

struct JobSheetData {
    std::string Program;
    std::string Parameters;
    std::string WorkingFolder;
    std::string Comment;
    DWORD Flags = 0; // TASK_FLAG_DISABLED off means Enabled
    std::vector<TASK_TRIGGER> Triggers;

    // Reads the job in memory, its triggers afresh.
    static JobSheetData FromJob(TJclScheduledTask &job);
    // Sets everything on the job in memory and saves it.
    void SaveTo(TJclScheduledTask &job) const;
};

// Sets or clears one job flag.
inline void SetJobFlag(DWORD &flags, DWORD flag, bool on) {
    flags = on ? (flags | flag) : (flags & ~flag);
}

#endif
