/*
 * Waits the given number of milliseconds while still handling window messages, so timers and
 * windows stay responsive during the wait. Unsigned subtraction keeps elapsed right across a
 * GetTickCount wrap.
 */
#include "WaitPumping.h"

#include "app.h"

void WaitPumping(DWORD milliseconds) {
    const DWORD start = GetTickCount();
    for (;;) {
        winui::app().processMessages();
        DWORD elapsed = GetTickCount() - start;
        if (elapsed >= milliseconds)
            return;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, milliseconds - elapsed, QS_ALLINPUT);
    }
}
