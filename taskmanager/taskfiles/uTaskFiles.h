// The task wizard's task-file operations: FormShow's ID and loading,
// LoadTask and SaveTask between the task file and the task record, and the
// command and configuration files SaveTask writes after it.
#ifndef TASKMANAGER_TASKFILES_UTASKFILES_H
#define TASKMANAGER_TASKFILES_UTASKFILES_H

#include "taskmanager/taskfiles/uTaskId.h"
#include "taskmanager/taskfiles/uTaskRecord.h"

#include <windows.h>

#include <string>
#include <vector>

// What LoadTask and SaveTask need of the scheduler module: its trigger list is
// the wizard's lvSche, modelled here as the record's rows.
class TaskScheduleStore {
public:
    virtual ~TaskScheduleStore() = default;
    // Fills `rows` with one row per trigger text of the job named `jobName`
    // plus ".job" (without regard to case), or one row "Not Scheduled" when
    // it has no trigger; leaves `rows` unchanged when there is no such job.
    virtual void LoadSchedule(const std::string &jobName, std::vector<ScheduleRow> &rows) = 0;
    // Deletes the job the first row stands for, when there is a row. Throws
    // on a Task Scheduler failure.
    virtual void DeleteSchedule(const std::vector<ScheduleRow> &rows) = 0;
};

struct TaskContext {
    std::string WorkDir; // the work folder, ending in a backslash
    std::string
        ProgramDir; // the folder of eapol_test.exe (Kestrovane's own), ending in a backslash
    TaskScheduleStore *Schedule = nullptr;
    TaskIdDraw Draw = ClockSeededDraw;
    // The code page of the task's text and the one cmd.exe reads the command
    // file in; tests fix them to show a code page this machine does not have.
    UINT AnsiCodePage = CP_ACP;
    UINT CommandCodePage = CP_OEMCP;
};

// Gives a new task its ID and creator, or loads the task of r.TaskID (EDIT,
// DUPLICATE) and gives a duplicate a fresh ID, also when loading stopped at a
// bad value (the error is passed on after the ID is drawn).
void FormShow(TaskRecord &r, const TaskContext &ctx);

// Reads the task file of r.TaskID into the record. Throws TaskValueError at a
// phase-1 index that is not an integer, keeping what was read before it.
void LoadTask(TaskRecord &r, const TaskContext &ctx);

// Writes the task file, then the command file and the configuration file,
// then deletes the job of a task switched to run by hand. Returns 1; throws
// TaskFileError, TaskValueError or the Task Scheduler's error on failure,
// with the three files as they were before it (an error that says so when
// one could not be put back) and the job not deleted.
int SaveTask(TaskRecord &r, const TaskContext &ctx);

#endif
