// A work folder of its own for one test, with its Tasks and Log folders,
// removed with everything in it at the end.
#ifndef TASKMANAGER_TASKFILES_TASKTESTDIR_H
#define TASKMANAGER_TASKFILES_TASKTESTDIR_H

#include "testsupport/tempfolder.h"

#include <string>

class TaskTestDir {
public:
    TaskTestDir() : workDir_(folder_.path() + "\\") {
        MakeFolder(workDir_ + "Tasks");
        MakeFolder(workDir_ + "Log");
    }

    const std::string &WorkDir() const { return workDir_; } // ends in a backslash

private:
    TempFolder folder_;
    std::string workDir_;
};

#endif
