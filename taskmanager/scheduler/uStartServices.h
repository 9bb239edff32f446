// The silent second start attempt of the Task Scheduler service, made when
// the main window is first shown.
#ifndef KESTROVANE_USTARTSERVICES_H
#define KESTROVANE_USTARTSERVICES_H

#include <windows.h>

#include <string>

// Longest wait for a started service to leave SERVICE_START_PENDING: the
// service control manager's own limit for a starting service.
constexpr DWORD StartServiceTimeLimitMs = 30000;

// Starts the named service and waits while it starts, handling window
// messages. True only when this call started it and it then runs; false in
// every other case (already running, no rights, no such service, a failed
// query, a stop while starting, the time limit).
bool StartServiceByName(const std::string &name);

// StartServiceByName("Schedule") on the Windows NT family; false elsewhere.
bool StartScheduleService();

#endif
