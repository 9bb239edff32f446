#include "taskmanager/scheduler/uStartServices.h"

#include "taskmanager/scheduler/SchedulerError.h"
#include "taskmanager/scheduler/WaitPumping.h"
#include "winui/handles.h"

#include <algorithm>

const char ScheduleServiceName[] = "Schedule";

namespace {

// One service of the local computer, opened with only the rights asked for.
class OpenedService {
public:
    OpenedService(const std::string &name, DWORD access)
        : manager_(OpenSCManagerA(nullptr, nullptr, SC_MANAGER_CONNECT)),
          service_(manager_.Get() ? OpenServiceA(manager_.Get(), name.c_str(), access) : nullptr) {
        if (!service_.Get())
            RaiseLastOSError();
    }
    SC_HANDLE Get() const { return service_.Get(); }

private:
    winui::ServiceHandle manager_;
    winui::ServiceHandle service_;
};

SERVICE_STATUS QueryStatus(SC_HANDLE service) {
    SERVICE_STATUS status{};
    if (!QueryServiceStatus(service, &status))
        RaiseLastOSError();
    return status;
}

} // namespace

bool IsServiceRunning(const std::string &name) {
    OpenedService service(name, SERVICE_QUERY_STATUS);
    return QueryStatus(service.Get()).dwCurrentState == SERVICE_RUNNING;
}

bool StartServiceAndWait(const std::string &name) {
    OpenedService service(name, SERVICE_START | SERVICE_QUERY_STATUS);
    // A service that is still starting (Kestrovane launched at logon, say)
    // refuses a second start as already running: wait for it like our own.
    const bool started = StartServiceA(service.Get(), 0, nullptr) != FALSE;
    if (!started && GetLastError() != ERROR_SERVICE_ALREADY_RUNNING)
        RaiseLastOSError();

    const DWORD begun = GetTickCount();
    for (;;) {
        SERVICE_STATUS status = QueryStatus(service.Get());
        if (status.dwCurrentState == SERVICE_RUNNING)
            return started;
        if (status.dwCurrentState != SERVICE_START_PENDING)
            throw TaskSchedulerError(HRESULT_FROM_WIN32(ERROR_SERVICE_NOT_ACTIVE),
                                     "The service \"" + name + "\" stopped while it was starting");
        const DWORD waited = GetTickCount() - begun;
        if (waited >= StartServiceTimeLimitMs)
            OleCheck(HRESULT_FROM_WIN32(ERROR_SERVICE_REQUEST_TIMEOUT));
        DWORD interval = std::clamp<DWORD>(status.dwWaitHint / 10, 1000, 10000);
        if (!WaitPumping(std::min(interval, StartServiceTimeLimitMs - waited)))
            return false; // the program is ending: nobody waits for the answer
    }
}

bool StartServiceByName(const std::string &name) {
    // The second attempt is silent: the first one has shown its errors.
    try {
        return StartServiceAndWait(name);
    } catch (const TaskSchedulerError &) {
        return false;
    }
}

bool StartScheduleService() {
    OSVERSIONINFOA info{};
    info.dwOSVersionInfoSize = sizeof info;
    if (!GetVersionExA(&info) || info.dwPlatformId != VER_PLATFORM_WIN32_NT)
        return false;
    return StartServiceByName(ScheduleServiceName);
}
