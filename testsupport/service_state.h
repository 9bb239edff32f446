// The state of a service as the service control manager reports it, for the
// tests that need the Task Scheduler service stopped, starting or running.
#ifndef TESTSUPPORT_SERVICE_STATE_H
#define TESTSUPPORT_SERVICE_STATE_H

#include "winui/handles.h"

#include <windows.h>

// SERVICE_STOPPED, SERVICE_START_PENDING, SERVICE_RUNNING, ...; 0 when the
// service cannot be asked.
inline DWORD ServiceState(const char *name) {
    winui::ServiceHandle manager(OpenSCManagerA(nullptr, nullptr, SC_MANAGER_CONNECT));
    winui::ServiceHandle service(manager ? OpenServiceA(manager.Get(), name, SERVICE_QUERY_STATUS)
                                         : nullptr);
    SERVICE_STATUS status{};
    if (service)
        QueryServiceStatus(service.Get(), &status);
    return status.dwCurrentState;
}

#endif
