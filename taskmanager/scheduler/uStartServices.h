// Starting a Windows service through the service control manager. The
// scheduler module starts the Task Scheduler service at its creation and
// shows what fails; when the main window is first shown a second, silent
// attempt follows.
#ifndef TASKMANAGER_SCHEDULER_USTARTSERVICES_H
#define TASKMANAGER_SCHEDULER_USTARTSERVICES_H

#include <windows.h>

#include <string>

// The Task Scheduler service.
extern const char ScheduleServiceName[];

// Longest wait for a started service to report SERVICE_RUNNING: the service
// control manager's own limit for a starting service. Wine's "Schedule"
// starts in about 0.1 s, Windows' in a few seconds.
constexpr DWORD StartServiceTimeLimitMs = 30000;

// True when the named service reports SERVICE_RUNNING. Raises
// TaskSchedulerError when it cannot be asked.
bool IsServiceRunning(const std::string &name);

// Starts the named service and waits until it runs, reading its state every
// tenth of its wait hint (1 to 10 s) while handling window messages. A
// service that already runs or is still starting is taken as it is and
// waited for. True when this call started it. Once the program has begun
// to end it stops waiting and answers false. Raises TaskSchedulerError when
// an open, the start or a query fails, when the service stops instead, or
// when the time limit passes.
bool StartServiceAndWait(const std::string &name);

// StartServiceAndWait without errors: true only when this call started the
// service and it then runs; false in every other case (already running, no
// rights, no such service, a failed query, a stop while starting, the time
// limit, the program ending during the wait).
bool StartServiceByName(const std::string &name);

// StartServiceByName("Schedule") on the Windows NT family; false elsewhere.
bool StartScheduleService();

#endif
