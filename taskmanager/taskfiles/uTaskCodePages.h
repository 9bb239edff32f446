// The code-page conversions of the command and configuration files, every
// result checked: a value that cannot be converted is refused by name, never
// written as an empty or shortened text.
#ifndef TASKMANAGER_TASKFILES_UTASKCODEPAGES_H
#define TASKMANAGER_TASKFILES_UTASKCODEPAGES_H

#include "taskmanager/taskfiles/uEapolFiles.h"

#include <windows.h>

#include <functional>

// Whether a byte begins a two-byte character of `codePage`.
std::function<bool(unsigned char byte)> LeadBytesOf(UINT codePage);

// The task's values are text in `ansiCodePage`; the command file is written
// in `commandCodePage` (the console's, which cmd.exe reads it in). The
// program passes CP_ACP and CP_OEMCP; tests pass fixed code pages.
TaskTextCodec CodePageCodec(UINT ansiCodePage, UINT commandCodePage);

#endif
