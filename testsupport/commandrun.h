// Runs a command file as a task run does: cmd.exe /c with one pipe for
// standard output and error; returns the output.
#ifndef TESTSUPPORT_COMMANDRUN_H
#define TESTSUPPORT_COMMANDRUN_H

#include <string>
#include <vector>

std::string RunCommandFile(const std::string &cmdPath);

// A run's output lines, without their line ends (CR LF or LF).
std::vector<std::string> OutputLines(const std::string &output);

// The arguments that args_echo (in eapol_test.exe's place) printed in a run's
// output; the other lines (the command interpreter's echo) are left out.
std::vector<std::string> EchoedArguments(const std::string &output);

#endif
