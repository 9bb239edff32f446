// Runs a command file as a task run does: cmd.exe /c with one pipe for
// standard output and error; returns the output.
#ifndef TESTSUPPORT_COMMANDRUN_H
#define TESTSUPPORT_COMMANDRUN_H

#include <string>

std::string RunCommandFile(const std::string &cmdPath);

#endif
