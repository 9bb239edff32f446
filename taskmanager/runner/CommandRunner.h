// Runs a command line as a hidden child process and reports its output line
// by line. The child gets a console of its own with no window (and a hidden
// first window, should it show one) and one pipe for its standard output and
// error; its standard input is a pipe nothing writes. A reader thread splits
// the output into lines (LineSplitter) and hands every report to the owner's
// thread through the poster the owner gives, in the order produced and
// without waiting for that thread: each line, then once per run the end
// report, after the last line, whether the child ended by itself or was
// stopped.
//
// The child and every process it starts run in a job object: Stop ends them
// all (a stopped cmd.exe would otherwise leave eapol_test.exe running with
// the pipe open), and when the child ends by itself anything it left running
// is ended too, so that the run ends with it. Whatever is still running when
// the runner goes, or the program ends, ends with it.
//
// Where the child cannot be put in a job (one the program runs in may
// forbid it), the reader ends the child and the processes found started by
// it (ProcessTree), then reads what the pipe still holds and ends the run
// without waiting for the pipe to close: a process missed may hold it for
// ever. What could not be ended is then said (Leftover).
//
// Execute, Stop, End and the destructor are called on the owner's thread,
// the thread the poster runs its calls on.
#ifndef KESTROVANE_COMMANDRUNNER_H
#define KESTROVANE_COMMANDRUNNER_H

#include "taskmanager/runner/LineSplitter.h"
#include "winui/handles.h"

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>

class CommandRunner {
public:
    using Call = std::function<void()>;
    // Runs a call later on the owner's thread, in posting order (winui::Application::post).
    using Poster = std::function<void(Call)>;

    explicit CommandRunner(Poster poster);
    // End().
    ~CommandRunner();
    CommandRunner(const CommandRunner &) = delete;
    CommandRunner &operator=(const CommandRunner &) = delete;

    std::string CommandLine; // the text to run
    std::function<void(const std::string &newLine, TOutputType outputType)> OnNewLine;
    std::function<void()> OnTerminated;

    // The two system calls of a start that a test may make fail: putting the
    // child in the run's job (false: refused) and starting the reader thread
    // (throws std::system_error when it cannot).
    std::function<bool(HANDLE job, HANDLE process)> AssignToJob;
    std::function<std::thread(std::function<void()> read)> StartReader;

    // Starts a run. False when the child cannot be created or its output
    // cannot be read: the run then ends at once with the end report alone.
    // Throws std::logic_error while a run is going (from Execute until its
    // end report has been handled).
    bool Execute();

    // Ends the child and everything it started (exit code 0) and returns at
    // once; the reader then delivers the rest of the output and the end
    // report. Does nothing when no run is going or a stop was asked already.
    void Stop();

    // From Execute until the end report has been handled.
    bool Running() const { return running_; }

    // In OnTerminated: the processes of the run that could not be ended, as
    // a sentence for the user; empty when all ended.
    const std::string &Leftover() const { return leftover_; }

    // For an owner that goes: ends a run still going, waits for its reader
    // and returns what Leftover would say. Reports still posted then do
    // nothing, and none come any more.
    std::string End();

private:
    // What the reports posted by the reader reach; cut off when the runner
    // goes, so a report handled later touches nothing.
    struct Link {
        CommandRunner *runner;
    };

    void ReadOutput();
    void Post(std::function<void(CommandRunner &)> call);
    void Ended();
    void CloseRun();

    Poster poster_;
    std::shared_ptr<Link> link_;
    bool running_ = false;
    bool stopping_ = false;
    std::thread reader_;
    winui::KernelHandle job_;
    winui::KernelHandle process_;
    winui::KernelHandle output_; // the pipe's read end, read overlapped
    winui::KernelHandle input_;  // the write end of the child's standard input
    winui::KernelHandle stop_;   // set by Stop: the reader ends the processes
    bool inJob_ = false;
    std::string leftover_; // written by the reader before its end report
};

#endif
