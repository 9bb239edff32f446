// A work folder of its own for one test, with its Tasks and Log folders,
// removed with everything in it at the end.
#pragma once

#include <string>

class TaskTestDir {
public:
    TaskTestDir();
    ~TaskTestDir();
    TaskTestDir(const TaskTestDir &) = delete;
    TaskTestDir &operator=(const TaskTestDir &) = delete;

    const std::string &WorkDir() const { return workDir_; } // ends in a backslash

private:
    std::string workDir_;
};

std::string ReadWholeFile(const std::string &path);
void WriteTextFile(const std::string &path, const std::string &text);
bool PathExists(const std::string &path);

// Runs a command file as a task run does: cmd.exe /c with one pipe for
// standard output and error; returns the output.
std::string RunCommandFile(const std::string &cmdPath);
