// A trigger's description in the manner of the Task Scheduler's own texts,
// for systems that give none: "At 10:00 AM every day, starting 12/17/2026".
#ifndef TASKMANAGER_SCHEDULER_TRIGGERTEXT_H
#define TASKMANAGER_SCHEDULER_TRIGGERTEXT_H

#include <windows.h>

#include <mstask.h>

#include <string>

std::string OwnTriggerText(const TASK_TRIGGER &trigger);

#endif
