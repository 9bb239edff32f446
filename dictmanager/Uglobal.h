// The work folder of the Quintarel product that Lomvardi keeps.
#ifndef DICTMANAGER_UGLOBAL_H
#define DICTMANAGER_UGLOBAL_H

#include <string>

// With a trailing backslash; set once at start-up, only read afterwards.
// Every data path is formed by appending to it.
extern std::string WorkDir;

#endif
