// Errors of the task files. The window layer shows what() of any escaped
// std::exception in the application's default error box.
#ifndef TASKMANAGER_TASKFILES_UTASKERRORS_H
#define TASKMANAGER_TASKFILES_UTASKERRORS_H

#include "winui/error.h"

#include <stdexcept>
#include <string>

// A task file, command file, configuration file or log file that cannot be
// read or written: the window layer's file error, which its whole-file reads
// and writes raise too.
using TaskFileError = winui::FileError;

// A value that cannot be read or written as it stands (a phase-1 index that
// is not an integer, a value the command line cannot carry).
class TaskValueError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

#endif
