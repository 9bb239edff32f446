/*
 * Tests whether the "Schedule" service runs, and starts it. Each call opens the service control
 * manager and then the service, with just the rights that call needs. ScHandle closes both handles
 * whichever way the function leaves, including through the exceptions that RaiseLastOSError and
 * OleCheck throw.
 */
#include "ScheduleService.h"

#include "SchedulerError.h"
#include "WaitPumping.h"

#include <algorithm>

namespace {

// Closes a service control manager handle on every way out.
class ScHandle {
public:
    explicit ScHandle(SC_HANDLE h) : h_(h) {}
    ~ScHandle() {
        if (h_)
            CloseServiceHandle(h_);
    }
    ScHandle(const ScHandle &) = delete;
    ScHandle &operator=(const ScHandle &) = delete;
    SC_HANDLE Get() const { return h_; }

private:
    SC_HANDLE h_;
};

const char ScheduleServiceName[] = "Schedule";

SERVICE_STATUS QueryStatus(SC_HANDLE service) {
    SERVICE_STATUS status{};
    if (!QueryServiceStatus(service, &status))
        RaiseLastOSError();
    return status;
}

} // namespace

bool IsTaskSchedulerRunning() {
    ScHandle manager(OpenSCManagerA(nullptr, nullptr, SC_MANAGER_CONNECT));
    if (!manager.Get())
        RaiseLastOSError();
    ScHandle service(OpenServiceA(manager.Get(), ScheduleServiceName, SERVICE_QUERY_STATUS));
    if (!service.Get())
        RaiseLastOSError();
    // Any state but SERVICE_RUNNING, a pending start included, counts as not running.
    return QueryStatus(service.Get()).dwCurrentState == SERVICE_RUNNING;
}

void StartTaskScheduler() {
    ScHandle manager(OpenSCManagerA(nullptr, nullptr, SC_MANAGER_CONNECT));
    if (!manager.Get())
        RaiseLastOSError();
    ScHandle service(
        OpenServiceA(manager.Get(), ScheduleServiceName, SERVICE_START | SERVICE_QUERY_STATUS));
    if (!service.Get())
        RaiseLastOSError();
    // A service that is still starting (Kestrovane launched at logon, say)
    // refuses a second start as already running: wait for it like our own.
    if (!StartServiceA(service.Get(), 0, nullptr) &&
        GetLastError() != ERROR_SERVICE_ALREADY_RUNNING)
        RaiseLastOSError();

    // Unsigned subtraction of tick counts keeps the elapsed time right across the counter's wrap.
    const DWORD started = GetTickCount();
    for (;;) {
        SERVICE_STATUS status = QueryStatus(service.Get());
        if (status.dwCurrentState == SERVICE_RUNNING)
            return;
        // Stopped or stopping instead of starting means the start has failed, and OleCheck raises
        // with that code.
        if (status.dwCurrentState != SERVICE_START_PENDING)
            OleCheck(SCHED_E_SERVICE_NOT_RUNNING);
        const DWORD waited = GetTickCount() - started;
        if (waited >= ScheduleStartTimeLimitMs)
            OleCheck(HRESULT_FROM_WIN32(ERROR_SERVICE_REQUEST_TIMEOUT));
        // Waits a tenth of the wait hint, kept between 1 and 10 s: a hint of 30000 ms gives 3000,
        // and a hint of 0 gives 1000. The wait never passes the time left, so with 29500 ms
        // already waited it is 500.
        DWORD interval = std::clamp<DWORD>(status.dwWaitHint / 10, 1000, 10000);
        WaitPumping(std::min(interval, ScheduleStartTimeLimitMs - waited));
    }
}
