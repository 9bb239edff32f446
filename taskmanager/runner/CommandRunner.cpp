#include "CommandRunner.h"

#include <stdexcept>
#include <utility>

namespace {

// The pipe's buffer and the reader's block: a fast child writes on into the
// pipe while the reader gathers (below).
const DWORD PipeSize = 64 * 1024;
// After a short read the reader waits this long before the next one, so that
// a fast child's lines gather in the pipe: under Wine each write that finds
// the reader waiting wakes it for a read of its own, which costs the child
// as much again as the write. A slow child's lines show that much later.
const DWORD GatherMs = 2;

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
    if (CreatePipe(&output_, &childOutput, &inheritable, PipeSize) &&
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
    std::vector<Report> reports;
    const LineReport report = [&reports](const std::string &line, TOutputType outputType) {
        reports.push_back({line, outputType});
    };
    std::vector<char> buffer(PipeSize);
    DWORD count = 0;
    while (ReadFile(output_, buffer.data(), PipeSize, &count, nullptr)) {
        splitter.Feed(buffer.data(), count, report);
        QueueReports(reports);
        if (count < PipeSize / 2)
            Sleep(GatherMs);
    }
    // The child may have closed its output before ending.
    WaitForSingleObject(process_, INFINITE);
    splitter.Finish(report);
    QueueReports(reports);
    Post([](CommandRunner &runner) { runner.Ended(); });
}

void CommandRunner::QueueReports(std::vector<Report> &reports) {
    if (reports.empty())
        return;
    bool wake = false;
    {
        std::lock_guard<std::mutex> lock(reportsLock_);
        for (Report &r : reports)
            reports_.push_back(std::move(r));
        wake = !deliveryPosted_;
        deliveryPosted_ = true;
    }
    reports.clear();
    if (wake)
        Post([](CommandRunner &runner) { runner.DeliverReports(); });
}

void CommandRunner::DeliverReports() {
    // Taken one at a time: a handler's nested message loop may deliver the
    // rest (or the end report, which delivers what is left first).
    std::shared_ptr<Link> link = link_;
    while (link->runner) {
        Report r;
        {
            std::lock_guard<std::mutex> lock(reportsLock_);
            if (reports_.empty()) {
                deliveryPosted_ = false;
                return;
            }
            r = std::move(reports_.front());
            reports_.pop_front();
        }
        if (OnNewLine)
            OnNewLine(r.line, r.outputType);
    }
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
    // Reports a nested message loop left behind come first; a handler
    // may even have ended the runner.
    std::shared_ptr<Link> link = link_;
    DeliverReports();
    if (!link->runner)
        return;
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
