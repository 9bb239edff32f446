// The Task Scheduler's own running test and start, as the scheduler module
// uses them when it is created: the service "Schedule" through the service
// control manager. Failures raise TaskSchedulerError.
#ifndef KESTROVANE_SCHEDULESERVICE_H
#define KESTROVANE_SCHEDULESERVICE_H

#include <windows.h>

// Longest wait for "Schedule" to report SERVICE_RUNNING after a start: the
// service control manager's own limit for a starting service; Wine's starts
// in about 0.1 s, Windows' in a few seconds.
constexpr DWORD ScheduleStartTimeLimitMs = 30000;

// True when "Schedule" reports SERVICE_RUNNING.
bool IsTaskSchedulerRunning();

// Starts "Schedule" and waits until it runs, reading its state every tenth
// of its wait hint (1 to 10 s) while handling window messages. Raises when
// the start fails, the service stops instead, or the time limit passes.
void StartTaskScheduler();

#endif
