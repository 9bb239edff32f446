/*
 * Windows entry point: runs LomvardiMain with default folders and returns its exit code.
 */
#include "dictmanager/Lomvardi.h"

#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    return LomvardiMain();
}
