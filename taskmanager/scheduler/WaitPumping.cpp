#include "taskmanager/scheduler/WaitPumping.h"

#include "winui/app.h"

#include <algorithm>

bool WaitPumping(DWORD milliseconds) {
    // Short sleeps between the passes over the queue: a pending WM_QUIT,
    // which processMessages leaves for the outer loop, must not make this spin.
    const DWORD start = GetTickCount();
    for (;;) {
        winui::app().processMessages();
        if (winui::app().terminating())
            return false;
        DWORD elapsed = GetTickCount() - start;
        if (elapsed >= milliseconds)
            return true;
        Sleep(std::min<DWORD>(50, milliseconds - elapsed));
    }
}
