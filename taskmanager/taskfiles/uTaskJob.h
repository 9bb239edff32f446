// The Task Scheduler job of a task: its name is formed from the task's ID,
// and only the job of that name belongs to the task.
#ifndef TASKMANAGER_TASKFILES_UTASKJOB_H
#define TASKMANAGER_TASKFILES_UTASKJOB_H

#include <string>

// "Kestrovane - " + ID: the name of the task's job, without ".job".
std::string TaskJobName(const std::string &ID);

// Whether `name` (a task file's ScheName) is the job name of the task with
// this ID, compared as the Task Scheduler compares job names: without regard
// to case. The task file lies in a folder every user can write, so its
// ScheName may name any job; a task whose ScheName fails this has no job,
// and nothing done to the task touches the job it names. A task without an
// ID has no job.
bool IsTaskJobName(const std::string &name, const std::string &ID);

#endif
