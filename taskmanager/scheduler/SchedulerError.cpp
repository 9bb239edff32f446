/*
 * Turns HRESULTs and Win32 errors into TaskSchedulerError exceptions whose text comes from the
 * system message table.
 */
#include "taskmanager/scheduler/SchedulerError.h"

#include <cstdio>

std::string OleErrorText(HRESULT hr) {
    char *buf = nullptr;
    DWORD n = FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, static_cast<DWORD>(hr), 0, reinterpret_cast<char *>(&buf), 0, nullptr);
    std::string text;
    if (n && buf)
        text.assign(buf, n);
    if (buf)
        LocalFree(buf);
    // The system's texts end with a line break and often a full stop.
    while (!text.empty() &&
           (text.back() == '\n' || text.back() == '\r' || text.back() == ' ' || text.back() == '.'))
        text.pop_back();
    // Trimming can leave nothing, as with a code the system has no text for; then the hex code
    // stands alone, so hr 0x8004ABCD gives "OLE error 8004ABCD".
    if (text.empty()) {
        char code[32];
        std::snprintf(code, sizeof code, "OLE error %08lX", static_cast<unsigned long>(hr));
        text = code;
    }
    return text;
}

void OleCheck(HRESULT hr) {
    if (FAILED(hr))
        throw TaskSchedulerError(hr, OleErrorText(hr));
}

void RaiseLastOSError() {
    // The error is read first, before any other call can replace it.
    DWORD err = GetLastError();
    HRESULT hr = HRESULT_FROM_WIN32(err);
    throw TaskSchedulerError(hr, OleErrorText(hr));
}
