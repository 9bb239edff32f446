#include "CommandRunner.h"

#include <stdexcept>
#include <utility>

namespace {

// The child has ended by itself: whatever it left running in the job ends
// too, so the last write end of the pipe closes and the reader sees the end
// of the output.
VOID CALLBACK ChildEnded(PVOID job, BOOLEAN) {
    TerminateJobObject(static_cast<HANDLE>(job), 0);
}

void CloseAndClear(HANDLE &handle) {
    if (handle)
        CloseHandle(handle);
    handle = nullptr;
}

// A job whose processes all end when its last handle closes.
HANDLE CreateRunJob() {
    HANDLE job = CreateJobObjectA(nullptr, nullptr);
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits = {};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (job &&
        !SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits))
        CloseAndClear(job);
    return job;
}

} // namespace

CommandRunner::CommandRunner(Poster poster)
    : poster_(std::move(poster)), link_(std::make_shared<Link>(Link{this})) {}

CommandRunner::~CommandRunner() {
    link_->runner = nullptr;
    if (reader_.joinable()) {
        EndProcesses();
        reader_.join();
    }
    CloseRun();
}

bool CommandRunner::Execute() {
    if (running_)
        throw std::logic_error("A run is still going.");
    running_ = true;
    stopping_ = false;

    SECURITY_ATTRIBUTES inheritable = {sizeof inheritable, nullptr, TRUE};
    HANDLE childOutput = nullptr, childInput = nullptr;
    bool created = false;
    if (CreatePipe(&output_, &childOutput, &inheritable, 0) &&
        CreatePipe(&childInput, &input_, &inheritable, 0)) {
        SetHandleInformation(output_, HANDLE_FLAG_INHERIT, 0);
        SetHandleInformation(input_, HANDLE_FLAG_INHERIT, 0);
        job_ = CreateRunJob();
        STARTUPINFOA si = {};
        si.cb = sizeof si;
        si.dwFlags = STARTF_USESTDHANDLES | STARTF_USESHOWWINDOW;
        si.wShowWindow = SW_HIDE;
        si.hStdInput = childInput;
        si.hStdOutput = childOutput;
        si.hStdError = childOutput;
        std::string commandLine = CommandLine; // CreateProcess may write into it
        PROCESS_INFORMATION pi = {};
        // A console of its own that has no window at all, rather than a
        // hidden one: under Wine a console window needs the desktop process,
        // which a run must not be the one to start. Suspended until it is in
        // the job, so that all it starts is in it.
        created = CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, TRUE,
                                 CREATE_NO_WINDOW | CREATE_SUSPENDED | NORMAL_PRIORITY_CLASS,
                                 nullptr, nullptr, &si, &pi);
        if (created) {
            // Without a job (one the program is in may forbid it), Stop
            // ends the child alone.
            inJob_ = job_ && AssignProcessToJobObject(job_, pi.hProcess);
            process_ = pi.hProcess;
            ResumeThread(pi.hThread);
            CloseHandle(pi.hThread);
        }
    }
    // The child holds its own ends now: the reader sees the end of the
    // output once the child and what it started have closed theirs.
    CloseAndClear(childOutput);
    CloseAndClear(childInput);
    if (!created) {
        CloseRun();
        Post([](CommandRunner &runner) { runner.Ended(); });
        return false;
    }
    if (inJob_)
        RegisterWaitForSingleObject(&childEndWait_, process_, ChildEnded, job_, INFINITE,
                                    WT_EXECUTEONLYONCE);
    try {
        reader_ = std::thread(&CommandRunner::ReadOutput, this);
    } catch (...) {
        // No reader, no run: end the child rather than leave it unwatched.
        EndProcesses();
        CloseRun();
        running_ = false;
        throw;
    }
    return true;
}

void CommandRunner::Stop() {
    if (!running_ || stopping_ || !process_)
        return;
    stopping_ = true;
    EndProcesses();
}

// Exit code 0, as for a run stopped by hand.
void CommandRunner::EndProcesses() {
    if (inJob_)
        TerminateJobObject(job_, 0);
    else
        TerminateProcess(process_, 0);
}

// The reader thread.
void CommandRunner::ReadOutput() {
    LineSplitter splitter;
    const LineReport report = [this](const std::string &line, TOutputType outputType) {
        Post([line, outputType](CommandRunner &runner) {
            if (runner.OnNewLine)
                runner.OnNewLine(line, outputType);
        });
    };
    char buffer[4096];
    DWORD count = 0;
    while (ReadFile(output_, buffer, sizeof buffer, &count, nullptr))
        splitter.Feed(buffer, count, report);
    // The child may have closed its output before ending.
    WaitForSingleObject(process_, INFINITE);
    splitter.Finish(report);
    Post([](CommandRunner &runner) { runner.Ended(); });
}

void CommandRunner::Post(std::function<void(CommandRunner &)> call) {
    std::shared_ptr<Link> link = link_;
    poster_([link, call] {
        if (link->runner)
            call(*link->runner);
    });
}

// The end report, on the owner's thread: the reader has posted its last.
void CommandRunner::Ended() {
    if (reader_.joinable())
        reader_.join();
    CloseRun();
    running_ = false;
    stopping_ = false;
    if (OnTerminated)
        OnTerminated();
}

void CommandRunner::CloseRun() {
    if (childEndWait_)
        UnregisterWaitEx(childEndWait_, INVALID_HANDLE_VALUE);
    childEndWait_ = nullptr;
    CloseAndClear(job_); // ends anything of the run still going
    CloseAndClear(process_);
    CloseAndClear(output_);
    CloseAndClear(input_);
    inJob_ = false;
}
