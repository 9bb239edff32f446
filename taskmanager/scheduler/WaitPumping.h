// A wait on the window thread that keeps handling the application's window
// messages, so timers and hand-overs go on meanwhile.
#ifndef KESTROVANE_WAITPUMPING_H
#define KESTROVANE_WAITPUMPING_H

#include <windows.h>

void WaitPumping(DWORD milliseconds);

#endif
