// The state of a service as the service control manager reports it, for the
// tests that need the Task Scheduler service stopped, starting or running.
#ifndef TESTSUPPORT_SERVICE_STATE_H
#define TESTSUPPORT_SERVICE_STATE_H

#include <windows.h>

// SERVICE_STOPPED, SERVICE_START_PENDING, SERVICE_RUNNING, ...; 0 when the
// service cannot be asked.
inline DWORD ServiceState(const char *name) {
    SC_HANDLE manager = OpenSCManagerA(nullptr, nullptr, SC_MANAGER_CONNECT);
    SC_HANDLE service = manager ? OpenServiceA(manager, name, SERVICE_QUERY_STATUS) : nullptr;
    SERVICE_STATUS status{};
    if (service)
        QueryServiceStatus(service, &status);
    if (service)
        CloseServiceHandle(service);
    if (manager)
        CloseServiceHandle(manager);
    return status.dwCurrentState;
}

#endif
