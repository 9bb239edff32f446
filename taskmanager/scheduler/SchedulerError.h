// The error that every failing Task Scheduler or service control call raises;
// the application's default error box shows its text.
#ifndef TASKMANAGER_SCHEDULER_SCHEDULERERROR_H
#define TASKMANAGER_SCHEDULER_SCHEDULERERROR_H

#include <windows.h>

#include <stdexcept>
#include <string>

class TaskSchedulerError : public std::runtime_error {
public:
    TaskSchedulerError(HRESULT code, const std::string &text)
        : std::runtime_error(text), code_(code) {}
    HRESULT Code() const { return code_; }

private:
    HRESULT code_;
};

// The system's text for an HRESULT, or "OLE error XXXXXXXX" when it has none.
std::string OleErrorText(HRESULT hr);
// Raises TaskSchedulerError when hr is a failure.
void OleCheck(HRESULT hr);
// Raises TaskSchedulerError for the last Win32 error (GetLastError).
[[noreturn]] void RaiseLastOSError();

#endif
