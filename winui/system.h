// Facts of the running program and its session that both programs need.
#ifndef WINUI_SYSTEM_H
#define WINUI_SYSTEM_H

#include <string>

namespace winui {

// The full path of the running program.
std::string ProgramPath();
// The folder of the running program, ending in a backslash.
std::string ProgramFolder();
// The current Windows user's name; empty when it cannot be read.
std::string WindowsUserName();

} // namespace winui

#endif
