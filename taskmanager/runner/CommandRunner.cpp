#include "taskmanager/runner/CommandRunner.h"

#include "taskmanager/runner/ProcessTree.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

// A job whose processes all end when its last handle closes.
winui::KernelHandle CreateRunJob() {
    winui::KernelHandle job(CreateJobObjectA(nullptr, nullptr));
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits = {};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (job && !SetInformationJobObject(job.Get(), JobObjectExtendedLimitInformation, &limits,
                                        sizeof limits))
        job.Reset();
    return job;
}

// The output pipe. Its read end is read overlapped, so that the reader can
// wait for output, the child's end and Stop at once, and stop reading
// while a process it could not end still holds the write end; the write
// end, the child's, is an ordinary handle that the child inherits.
bool CreateOutputPipe(winui::KernelHandle &readEnd, winui::KernelHandle &writeEnd) {
    static std::atomic<unsigned long> serial{0};
    const std::string name = "\\\\.\\pipe\\Kestrovane-run-" +
                             std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++serial);
    readEnd = winui::KernelHandle(CreateNamedPipeA(
        name.c_str(), PIPE_ACCESS_INBOUND | FILE_FLAG_OVERLAPPED | FILE_FLAG_FIRST_PIPE_INSTANCE,
        PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS, 1, 0, 4096, 0,
        nullptr));
    if (!readEnd)
        return false;
    SECURITY_ATTRIBUTES inheritable = {sizeof inheritable, nullptr, TRUE};
    writeEnd = winui::KernelHandle(CreateFileA(name.c_str(), GENERIC_WRITE | FILE_READ_ATTRIBUTES,
                                               0, &inheritable, OPEN_EXISTING,
                                               FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!writeEnd) {
        readEnd.Reset();
        return false;
    }
    return true;
}

std::string LeftoverText(const std::vector<std::string> &left) {
    std::string text = "Not every process of the task's run could be ended (the run has no job "
                       "object to hold them): ";
    for (size_t i = 0; i < left.size(); ++i)
        text += (i ? "; " : "") + left[i];
    return text + ". End them with the Task Manager.";
}

} // namespace

CommandRunner::CommandRunner(Poster poster)
    : AssignToJob([](HANDLE job, HANDLE process) {
          return AssignProcessToJobObject(job, process) != FALSE;
      }),
      StartReader([](std::function<void()> read) { return std::thread(std::move(read)); }),
      poster_(std::move(poster)), link_(std::make_shared<Link>(Link{this})) {}

CommandRunner::~CommandRunner() {
    End();
}

bool CommandRunner::Execute() {
    if (running_)
        throw std::logic_error("A run is still going.");
    running_ = true;
    stopping_ = false;
    leftover_.clear();

    SECURITY_ATTRIBUTES inheritable = {sizeof inheritable, nullptr, TRUE};
    // The child's ends: closed here once the child holds its own, so that
    // the reader sees the end of the output once the child and what it
    // started have closed theirs.
    winui::KernelHandle childOutput, childInput;
    bool started = false;
    stop_ = winui::KernelHandle(CreateEventA(nullptr, TRUE, FALSE, nullptr));
    if (stop_ && CreateOutputPipe(output_, childOutput) &&
        CreatePipe(childInput.Put(), input_.Put(), &inheritable, 0)) {
        SetHandleInformation(input_.Get(), HANDLE_FLAG_INHERIT, 0);
        job_ = CreateRunJob();
        STARTUPINFOA si = {};
        si.cb = sizeof si;
        si.dwFlags = STARTF_USESTDHANDLES | STARTF_USESHOWWINDOW;
        si.wShowWindow = SW_HIDE;
        si.hStdInput = childInput.Get();
        si.hStdOutput = childOutput.Get();
        si.hStdError = childOutput.Get();
        std::string commandLine = CommandLine; // CreateProcess may write into it
        PROCESS_INFORMATION pi = {};
        // A console of its own that has no window at all, rather than a
        // hidden one: under Wine a console window needs the desktop process,
        // which a run must not be the one to start. Suspended until it is in
        // the job and its output has a reader, so that all it starts is in
        // the job and nothing it starts outlives a failed start.
        if (CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, TRUE,
                           CREATE_NO_WINDOW | CREATE_SUSPENDED | NORMAL_PRIORITY_CLASS, nullptr,
                           nullptr, &si, &pi)) {
            process_ = winui::KernelHandle(pi.hProcess);
            const winui::KernelHandle thread(pi.hThread);
            inJob_ = job_ && AssignToJob(job_.Get(), pi.hProcess);
            try {
                reader_ = StartReader([this] { ReadOutput(); });
                started = true;
            } catch (const std::exception &) {
                // No reader, no run: the child has not run a thing yet.
                TerminateProcess(pi.hProcess, 0);
            }
            if (started)
                ResumeThread(thread.Get());
        }
    }
    childOutput.Reset();
    childInput.Reset();
    if (!started) {
        CloseRun();
        Post([](CommandRunner &runner) { runner.Ended(); });
        return false;
    }
    return true;
}

void CommandRunner::Stop() {
    if (!running_ || stopping_ || !process_)
        return;
    stopping_ = true;
    SetEvent(stop_.Get());
}

std::string CommandRunner::End() {
    link_->runner = nullptr;
    std::string left;
    if (reader_.joinable()) {
        SetEvent(stop_.Get());
        reader_.join();
        left = leftover_;
    }
    CloseRun();
    running_ = false;
    stopping_ = false;
    return left;
}

// The reader thread. It waits for output, for the child's end and for
// Stop. When the child ends or is stopped, a job ends everything else of
// the run, and the output ends once the pipe has closed; without a job the
// processes found are ended and the output ends with what the pipe holds.
void CommandRunner::ReadOutput() {
    LineSplitter splitter;
    const LineReport report = [this](const std::string &line, TOutputType outputType) {
        Post([line, outputType](CommandRunner &runner) {
            if (runner.OnNewLine)
                runner.OnNewLine(line, outputType);
        });
    };
    char buffer[4096];
    const winui::KernelHandle readDone(CreateEventA(nullptr, TRUE, FALSE, nullptr));
    OVERLAPPED read = {};
    read.hEvent = readDone.Get();
    bool pending = false, outputEnded = false, childEnded = false, stopTaken = false;
    std::vector<std::string> left;

    // Takes a read that has completed or is cancelled; false at the end of
    // the output.
    auto finishRead = [&](BOOL wait) {
        DWORD count = 0;
        const bool ok = GetOverlappedResult(output_.Get(), &read, &count, wait) != FALSE;
        pending = false;
        if (ok)
            splitter.Feed(buffer, count, report);
        return ok;
    };
    auto endWithoutJob = [&] {
        left = EndProcessTree(process_.Get());
        if (pending) {
            CancelIoEx(output_.Get(), &read);
            finishRead(TRUE);
        }
        DWORD available = 0;
        while (PeekNamedPipe(output_.Get(), nullptr, 0, nullptr, &available, nullptr) && available > 0) {
            const DWORD size = std::min<DWORD>(available, sizeof buffer);
            if (!ReadFile(output_.Get(), buffer, size, nullptr, &read) &&
                GetLastError() != ERROR_IO_PENDING)
                break;
            if (!finishRead(TRUE))
                break;
        }
        // Every process found has ended, yet the pipe is open: one that
        // was missed still holds it.
        if (PeekNamedPipe(output_.Get(), nullptr, 0, nullptr, &available, nullptr))
            left.push_back("a process whose parent had ended before it could be found, which "
                           "still holds the run's output");
        outputEnded = childEnded = true;
    };

    while (!outputEnded || !childEnded) {
        if (!outputEnded && !pending) {
            // Completed at once or not, the read's event tells.
            if (ReadFile(output_.Get(), buffer, sizeof buffer, nullptr, &read) ||
                GetLastError() == ERROR_IO_PENDING)
                pending = true;
            else
                outputEnded = true;
            continue;
        }
        HANDLE waits[3];
        DWORD count = 0;
        if (pending)
            waits[count++] = read.hEvent;
        if (!childEnded)
            waits[count++] = process_.Get();
        if (!stopTaken)
            waits[count++] = stop_.Get();
        const DWORD fired = WaitForMultipleObjects(count, waits, FALSE, INFINITE) - WAIT_OBJECT_0;
        if (fired >= count) { // cannot wait: end the run rather than spin
            if (inJob_)
                TerminateJobObject(job_.Get(), 0);
            endWithoutJob();
        } else if (waits[fired] == read.hEvent) {
            outputEnded = !finishRead(FALSE);
        } else if (!inJob_) {
            endWithoutJob();
        } else {
            // The child ended, leaving others perhaps, or Stop: all end, and
            // the pipe closes with the last of them.
            TerminateJobObject(job_.Get(), 0);
            if (waits[fired] == process_.Get())
                childEnded = true;
            else
                stopTaken = true;
        }
    }
    splitter.Finish(report);
    if (!left.empty())
        leftover_ = LeftoverText(left);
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
    job_.Reset(); // ends anything of the run still going
    process_.Reset();
    output_.Reset();
    input_.Reset();
    stop_.Reset();
    inJob_ = false;
}
