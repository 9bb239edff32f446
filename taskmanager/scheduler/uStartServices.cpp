#include "uStartServices.h"

#include "app.h"

bool StartServiceByName(const std::string &name) {
    bool result = false;
    SC_HANDLE manager = OpenSCManagerA(nullptr, nullptr, SC_MANAGER_ALL_ACCESS);
    SC_HANDLE service = manager ? OpenServiceA(manager, name.c_str(), SERVICE_ALL_ACCESS) : nullptr;
    // Fails when either open failed, when the service already runs and when
    // the user lacks the rights.
    if (service && StartServiceA(service, 0, nullptr)) {
        const DWORD started = GetTickCount();
        SERVICE_STATUS status{};
        bool read = true;
        for (;;) {
            if (!QueryServiceStatus(service, &status)) {
                read = false;
                break;
            }
            Sleep(500);
            winui::app().processMessages();
            if (status.dwCurrentState != SERVICE_START_PENDING)
                break;
            if (GetTickCount() - started >= StartServiceTimeLimitMs) {
                read = false;
                break;
            }
            Sleep(500);
        }
        result = read && status.dwCurrentState == SERVICE_RUNNING;
    }
    if (service)
        CloseServiceHandle(service);
    if (manager)
        CloseServiceHandle(manager);
    return result;
}

bool StartScheduleService() {
    OSVERSIONINFOA info{};
    info.dwOSVersionInfoSize = sizeof info;
    if (!GetVersionExA(&info) || info.dwPlatformId != VER_PLATFORM_WIN32_NT)
        return false;
    return StartServiceByName("Schedule");
}
