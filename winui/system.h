// Facts of the running program and its session that both programs need.
#ifndef WINUI_SYSTEM_H
#define WINUI_SYSTEM_H

#include <windows.h>

#include <string>

namespace winui {

// The full path of the running program.
std::string ProgramPath();
// The folder of the running program, ending in a backslash.
std::string ProgramFolder();
// The current Windows user's name; empty when it cannot be read.
std::string WindowsUserName();
// The system's text for a Win32 error code, without its line break and
// closing full stop; "System error <code>" when the system has none.
std::string SysErrorMessage(DWORD code);

} // namespace winui

#endif
