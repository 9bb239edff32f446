// The two files that make eapol_test.exe run a task: the one-line command
// file and the eapol_test configuration file, built from the task record.
#ifndef TASKMANAGER_TASKFILES_UEAPOLFILES_H
#define TASKMANAGER_TASKFILES_UEAPOLFILES_H

#include "uTaskRecord.h"

#include <functional>
#include <string>

// Turns the task's 8-bit ANSI text into UTF-8 (the client reads passwords as UTF-8).
using AnsiToUtf8 = std::function<std::string(const std::string &ansi)>;

// The phase-1 text (" peapver=0 peaplabel=1 ..." trimmed), empty when no box is on.
std::string Phase1Text(const TaskRecord &r);

// The phase-2 text of the inner-method list in force, empty when none is.
std::string Phase2Text(const TaskRecord &r);

// The command file's one line, without a line end. `programDir` ends in a
// backslash. Throws TaskValueError for a value the command line cannot carry.
std::string BuildCommandLine(const TaskRecord &r, const std::string &programDir,
                             const std::string &confPath);

// The configuration file's text, CR LF after every line.
std::string BuildConfText(const TaskRecord &r, const AnsiToUtf8 &toUtf8);

// A configuration value: in quotation marks when it holds only printable
// characters and no quotation mark, else in the client's unquoted hex form.
std::string ConfString(const std::string &value);

// True for "hash:" followed by 32 hex digits: the client's NT password hash form.
bool IsPasswordHash(const std::string &value);

#endif
