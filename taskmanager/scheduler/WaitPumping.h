// A wait on the window thread that keeps handling the application's window
// messages, so timers and hand-overs go on meanwhile.
#ifndef TASKMANAGER_SCHEDULER_WAITPUMPING_H
#define TASKMANAGER_SCHEDULER_WAITPUMPING_H

#include <windows.h>

void WaitPumping(DWORD milliseconds);

#endif
