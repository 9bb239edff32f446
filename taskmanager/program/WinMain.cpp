/*
 * Program entry point, passing the whole command line to KestrovaneMain.
 */
#include "taskmanager/program/Kestrovane.h"

#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    return KestrovaneMain(GetCommandLineA());
}
