// A wait on the window thread that keeps handling the application's window
// messages, so timers and hand-overs go on meanwhile.
#ifndef TASKMANAGER_SCHEDULER_WAITPUMPING_H
#define TASKMANAGER_SCHEDULER_WAITPUMPING_H

#include <windows.h>

// Waits the given time; stops as soon as the program has begun to end (a
// close of the main window during the wait, say) and then returns false.
bool WaitPumping(DWORD milliseconds);

#endif
