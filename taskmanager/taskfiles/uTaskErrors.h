// Errors of the task files. The window layer shows what() of any escaped
// std::exception in the application's default error box.
#ifndef TASKMANAGER_TASKFILES_UTASKERRORS_H
#define TASKMANAGER_TASKFILES_UTASKERRORS_H

#include <stdexcept>
#include <string>

// A task file, command file or configuration file that cannot be written.
class TaskFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A value that cannot be read or written as it stands (a phase-1 index that
// is not an integer, a value the command line cannot carry).
class TaskValueError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

#endif
