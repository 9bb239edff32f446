// Program-wide values of Kestrovane, set during start-up before any window
// exists and only read afterwards, and the rules that form them.
#ifndef KESTROVANE_UGLOBAL_H
#define KESTROVANE_UGLOBAL_H

#include <string>

// The first command-line parameter (a task ID handed over by a scheduled
// start); empty when there is none.
extern std::string CmdParam;
// The work folder, with a trailing backslash; every data path is formed by
// appending to it.
extern std::string WorkDir;
// WorkDir + "Options.ini".
extern std::string OptionsFileName;
// [General] Splash of Options.ini as read at start-up.
extern int SplashOption;

// The first parameter after the program name. Parameters are separated by
// blanks (any character with a code of 32 or less); a stretch in double
// quotes may hold blanks and loses its quotes, a backslash being an
// ordinary character; a parameter that comes out empty ("") is skipped.
std::string FirstParam(const std::string &commandLine);

// Forms WorkDir as commonAppData + "\Kestrovane\" and creates it with its
// Tasks and Log folders. A work folder that cannot be created is reported
// in a plain box and WorkDir becomes "\" (the root of the current drive);
// Tasks and Log that cannot be created are not reported here.
void FormWorkDir(const std::string &commonAppData);

#endif
