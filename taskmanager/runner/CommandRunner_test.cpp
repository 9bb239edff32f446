// Real runs under Wine: command files run by cmd.exe, which starts the
// stand-in child testsupport/run_child.cpp from beside this program. The
// tests wait on the child's output and on named events, never on time.
#include "taskmanager/runner/CommandRunner.h"

#include "taskmanager/taskfiles/TaskTestDir.h"
#include "testsupport/tempfolder.h"
#include "testsupport/test_event.h"
#include "winui/system.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <system_error>

#include <tlhelp32.h>

namespace {

// The owner's thread of the tests: calls posted from any thread, run by the
// test's own thread in posting order.
class CallQueue {
public:
    void Post(std::function<void()> call) {
        std::lock_guard<std::mutex> lock(mutex_);
        calls_.push_back(std::move(call));
        posted_.notify_all();
    }

    // Runs posted calls until `done` holds. False when nothing more came for
    // so long that the run hangs.
    bool RunUntil(const std::function<bool()> &done) {
        while (!done()) {
            std::function<void()> call;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                if (!posted_.wait_for(lock, std::chrono::seconds(30),
                                      [this] { return !calls_.empty(); }))
                    return false;
                call = std::move(calls_.front());
                calls_.pop_front();
            }
            call();
        }
        return true;
    }

    size_t Pending() {
        std::lock_guard<std::mutex> lock(mutex_);
        return calls_.size();
    }

    // Runs what has been posted so far.
    void RunPending() {
        for (;;) {
            std::function<void()> call;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                if (calls_.empty())
                    return;
                call = std::move(calls_.front());
                calls_.pop_front();
            }
            call();
        }
    }

    CommandRunner::Poster Poster() {
        return [this](std::function<void()> call) { Post(std::move(call)); };
    }

private:
    std::mutex mutex_;
    std::condition_variable posted_;
    std::deque<std::function<void()>> calls_;
};

// A runner with its reports kept as "E:line" (otEntireLine), "B:line"
// (otBeginningOfLine) and "T" (the end report), and what the end report
// said could not be ended.
struct RecordedRunner {
    std::unique_ptr<CommandRunner> runner;
    std::vector<std::string> reports;
    std::string leftover;

    // With `jobRefused`, as where the program runs in a job that forbids
    // one of its own.
    explicit RecordedRunner(CallQueue &queue, bool jobRefused = false)
        : runner(std::make_unique<CommandRunner>(queue.Poster())) {
        if (jobRefused)
            runner->AssignToJob = [](HANDLE, HANDLE) {
                SetLastError(ERROR_ACCESS_DENIED);
                return false;
            };
        runner->OnNewLine = [this](const std::string &line, TOutputType type) {
            reports.push_back((type == otEntireLine ? "E:" : "B:") + line);
        };
        runner->OnTerminated = [this] {
            reports.push_back("T");
            leftover = runner->Leftover();
        };
    }

    bool Ended() const { return !reports.empty() && reports.back() == "T"; }

    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (const std::string &r : reports)
            if (r.compare(0, 2, "E:") == 0)
                lines.push_back(r.substr(2));
        return lines;
    }
};

// Whether the run's processes are in a job.
const struct JobCase {
    const char *name;
    bool refused;
} JobCases[] = {{"in a job", false}, {"job refused", true}};

// The stand-in child with `args`, started directly.
std::string ChildCommand(const std::string &args) {
    return "\"" + winui::ProgramFolder() + "run_child.exe\" " + args;
}

class CommandRunnerTest : public ::testing::Test {
protected:
    // A command file, as a task has one, whose one line starts the stand-in
    // child with `args`; the command line that runs it. More `args` make
    // more lines.
    std::string CommandFile(const std::string &args, const std::string &moreArgs = "") {
        const std::string path = dir_.WorkDir() + "Tasks\\" + std::to_string(++files_) + ".cmd";
        std::string text = "@" + ChildCommand(args);
        if (!moreArgs.empty())
            text += "\r\n@" + ChildCommand(moreArgs);
        WriteBytes(path, text);
        return "\"" + path + "\"";
    }

    CallQueue queue_;

private:
    TaskTestDir dir_;
    int files_ = 0;
};

// "pid=<id> parent=<id>" lines of a run's output, in order: the process IDs
// and their parents'.
std::vector<std::pair<DWORD, DWORD>> Pids(const std::vector<std::string> &lines) {
    std::vector<std::pair<DWORD, DWORD>> pids;
    for (const std::string &line : lines) {
        unsigned long pid = 0, parent = 0;
        if (std::sscanf(line.c_str(), "pid=%lu parent=%lu", &pid, &parent) == 2)
            pids.emplace_back(pid, parent);
    }
    return pids;
}

// Starts the run and handles its reports until `count` processes have said
// their IDs; none when it does not start or they do not come.
std::vector<std::pair<DWORD, DWORD>> StartUntilPids(CallQueue &queue, RecordedRunner &run,
                                                    const std::string &commandLine, size_t count) {
    run.runner->CommandLine = commandLine;
    if (!run.runner->Execute() ||
        !queue.RunUntil([&] { return Pids(run.Lines()).size() >= count; }))
        return {};
    return Pids(run.Lines());
}

HANDLE OpenForWait(DWORD pid) {
    return OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
}

// The process has ended (a safety bound only: the end report comes after
// the pipe closed, which the processes' end closes).
bool HasEnded(HANDLE process, DWORD *exitCode = nullptr) {
    if (WaitForSingleObject(process, 30000) != WAIT_OBJECT_0)
        return false;
    if (exitCode)
        GetExitCodeProcess(process, exitCode);
    return true;
}

// Ends a process a test left running on purpose.
void EndLeftover(HANDLE process) {
    HANDLE h = OpenProcess(PROCESS_TERMINATE, FALSE, GetProcessId(process));
    EXPECT_TRUE(h && TerminateProcess(h, 0));
    if (h)
        CloseHandle(h);
    EXPECT_TRUE(HasEnded(process));
}

} // namespace

// The child writes `parts` one by one; after a part it waits until the test
// has the reports up to the next "|" in `reports`, so each part comes in a
// read of its own.
TEST_F(CommandRunnerTest, ReportsLinesAsTheyAreRead) {
    const struct {
        const char *name;
        std::vector<std::string> parts; // in run_child's "out:" form
        std::vector<std::string> reports;
    } cases[] = {
        {"LF, CR and CR LF end lines", {"a\\nb\\rc\\r\\nd\\n"}, {"E:a", "E:b", "E:c", "E:d"}},
        {"empty lines are kept", {"a\\n\\n\\r\\n\\rb\\n"}, {"E:a", "E:", "E:", "E:", "E:b"}},
        {"zero bytes are dropped", {"a\\0b\\0\\n\\0c\\n"}, {"E:ab", "E:c"}},
        {"a line written in two parts", {"hel", "lo\\n"}, {"B:hel", "|", "E:hello"}},
        {"CR LF split over two reads", {"a\\r", "\\nb\\n"}, {"E:a", "|", "E:b"}},
        {"last line without end", {"one\\ntwo"}, {"E:one", "B:two", "E:two"}},
        {"last line in two parts", {"one\\nt", "wo"}, {"E:one", "B:t", "|", "B:two", "E:two"}},
        {"no output", {""}, {}},
    };
    RecordedRunner run(queue_); // one runner for every case: it runs again after its end
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::unique_ptr<TestEvent>> releases;
        std::string args = "\"out:" + c.parts[0] + "\"";
        for (size_t i = 1; i < c.parts.size(); ++i) {
            releases.push_back(std::make_unique<TestEvent>());
            args += " wait:" + releases.back()->Name() + " \"out:" + c.parts[i] + "\"";
        }
        run.reports.clear();
        run.runner->CommandLine = CommandFile(args);
        ASSERT_TRUE(run.runner->Execute());
        std::vector<std::string> expected;
        size_t released = 0;
        for (const std::string &r : c.reports) {
            if (r == "|") {
                ASSERT_TRUE(queue_.RunUntil([&] { return run.reports.size() >= expected.size(); }));
                releases[released++]->Set();
            } else {
                expected.push_back(r);
            }
        }
        ASSERT_TRUE(queue_.RunUntil([&] { return run.Ended(); })) << "no end report";
        expected.push_back("T");
        EXPECT_EQ(run.reports, expected);
        // The reader is done: nothing more comes after the end report.
        EXPECT_EQ(queue_.Pending(), 0u);
        EXPECT_FALSE(run.runner->Running());
    }
}

TEST_F(CommandRunnerTest, StopEndsTheChildAndEverythingItStarted) {
    for (const JobCase &j : JobCases) {
        SCOPED_TRACE(j.name);
        RecordedRunner run(queue_, j.refused);
        const auto pids = StartUntilPids(queue_, run, CommandFile("pid spawn pid hang"), 2);
        ASSERT_EQ(pids.size(), 2u);
        // cmd.exe, the child it started and the grandchild.
        const DWORD ids[] = {pids[0].second, pids[0].first, pids[1].first};
        ASSERT_EQ(pids[1].second, pids[0].first);
        std::vector<HANDLE> processes;
        for (DWORD id : ids) {
            processes.push_back(OpenForWait(id));
            ASSERT_NE(processes.back(), nullptr) << id;
        }
        run.runner->Stop();
        run.runner->Stop(); // a second stop while stopping does nothing more
        ASSERT_TRUE(queue_.RunUntil([&] { return run.Ended(); })) << "the run hangs";
        run.runner->Stop(); // and nor does one after the end
        for (HANDLE process : processes) {
            DWORD exitCode = 1;
            EXPECT_TRUE(HasEnded(process, &exitCode));
            EXPECT_EQ(exitCode, 0u);
            CloseHandle(process);
        }
        EXPECT_EQ(std::count(run.reports.begin(), run.reports.end(), "T"), 1);
        EXPECT_EQ(run.leftover, "");
        EXPECT_EQ(queue_.Pending(), 0u);
    }
}

// The child ended by itself but left a process holding the output pipe: the
// run still ends, and ends that process too; without a job, one whose parent
// ended first cannot be found, and the end report says so.
TEST_F(CommandRunnerTest, ALeftoverProcessDoesNotHoldTheRun) {
    const struct {
        const char *name;
        bool refused;
        bool direct; // the stand-in is the run's child, not cmd.exe's
        bool found;
    } cases[] = {
        {"in a job", false, false, true},
        {"job refused, started by the run's child", true, true, true},
        {"job refused, its parent ended first", true, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TestEvent childMayEnd;
        RecordedRunner run(queue_, c.refused);
        const std::string args =
            "leave pid hang -- wait:" + childMayEnd.Name() + " \"out:child ends\\n\"";
        const auto pids =
            StartUntilPids(queue_, run, c.direct ? ChildCommand(args) : CommandFile(args), 1);
        ASSERT_EQ(pids.size(), 1u);
        HANDLE leftover = OpenForWait(pids[0].first);
        ASSERT_NE(leftover, nullptr);
        childMayEnd.Set();
        ASSERT_TRUE(queue_.RunUntil([&] { return run.Ended(); })) << "the run hangs";
        EXPECT_EQ(run.Lines().back(), "child ends");
        if (c.found) {
            EXPECT_TRUE(HasEnded(leftover));
            EXPECT_EQ(run.leftover, "");
        } else {
            EXPECT_EQ(WaitForSingleObject(leftover, 0), WAIT_TIMEOUT);
            EXPECT_NE(run.leftover.find("Not every process of the task's run could be ended"),
                      std::string::npos)
                << run.leftover;
            EXPECT_NE(run.leftover.find("still holds the run's output"), std::string::npos)
                << run.leftover;
            EndLeftover(leftover);
        }
        CloseHandle(leftover);
    }
}

// The processes this test program started that still run.
std::vector<DWORD> OwnChildren() {
    std::vector<DWORD> children;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32 entry = {};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry))
        if (entry.th32ParentProcessID == GetCurrentProcessId())
            children.push_back(entry.th32ProcessID);
    CloseHandle(snapshot);
    return children;
}

// A child that cannot be created, or one whose output has no reader: the
// run ends at once with the end report alone, and Stop has nothing to do.
// A child created but left without a reader ends without having run.
TEST_F(CommandRunnerTest, ARunThatCannotStartGivesTheEndReportAlone) {
    const struct {
        const char *name;
        bool noReader;
    } cases[] = {{"no such program", false}, {"no reader thread", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TestEvent ran;
        RecordedRunner run(queue_);
        if (c.noReader) {
            run.runner->StartReader = [](std::function<void()>) -> std::thread {
                throw std::system_error(
                    std::make_error_code(std::errc::resource_unavailable_try_again));
            };
            run.runner->CommandLine = ChildCommand("set:" + ran.Name() + " hang");
        } else {
            run.runner->CommandLine = "\"C:\\no such folder\\program.exe\"";
        }
        EXPECT_FALSE(run.runner->Execute());
        EXPECT_TRUE(run.runner->Running()); // until the end report is handled
        run.runner->Stop();
        ASSERT_TRUE(queue_.RunUntil([&] { return run.Ended(); }));
        EXPECT_EQ(run.reports, std::vector<std::string>{"T"});
        EXPECT_FALSE(run.runner->Running());
        EXPECT_EQ(queue_.Pending(), 0u);
        for (DWORD id : OwnChildren()) {
            HANDLE child = OpenForWait(id);
            if (!child)
                continue;
            EXPECT_TRUE(HasEnded(child)) << id;
            CloseHandle(child);
        }
        EXPECT_FALSE(ran.IsSet()) << "the child ran";
        // The runner runs again once it can.
        run.runner->StartReader = [](std::function<void()> read) { return std::thread(read); };
        run.reports.clear();
        run.runner->CommandLine = ChildCommand("\"out:again\\n\"");
        ASSERT_TRUE(run.runner->Execute());
        ASSERT_TRUE(queue_.RunUntil([&] { return run.Ended(); }));
        EXPECT_EQ(run.reports, (std::vector<std::string>{"E:again", "T"}));
    }
}

TEST_F(CommandRunnerTest, ExecuteWhileRunningIsRefused) {
    RecordedRunner run(queue_);
    run.runner->CommandLine = CommandFile("hang");
    ASSERT_TRUE(run.runner->Execute());
    EXPECT_THROW(run.runner->Execute(), std::logic_error);
    run.runner->Stop();
    ASSERT_TRUE(queue_.RunUntil([&] { return run.Ended(); }));
    EXPECT_EQ(run.reports, std::vector<std::string>{"T"});
}

// A long run whose reports the owner does not take meanwhile: the reader
// goes on reading, so the child is not held up by a full pipe.
TEST_F(CommandRunnerTest, TheReaderDoesNotWaitForTheOwner) {
    const int count = 20000;
    TestEvent written;
    RecordedRunner run(queue_);
    run.runner->CommandLine =
        CommandFile("lines:" + std::to_string(count) + ":line set:" + written.Name());
    ASSERT_TRUE(run.runner->Execute());
    ASSERT_TRUE(written.WaitSet()) << "the child is held up";
    ASSERT_TRUE(queue_.RunUntil([&] { return run.Ended(); }));
    const std::vector<std::string> lines = run.Lines();
    ASSERT_EQ(lines.size(), static_cast<size_t>(count));
    for (int n = 1; n <= count; ++n)
        ASSERT_EQ(lines[n - 1], "line " + std::to_string(n));
}

TEST_F(CommandRunnerTest, TwoRunnersAtOnceKeepTheirOwnOutput) {
    const int count = 3000;
    TestEvent go;
    RecordedRunner a(queue_), b(queue_);
    a.runner->CommandLine = CommandFile("\"out:a ready\\r\\n\" wait:" + go.Name() +
                                        " lines:" + std::to_string(count) + ":a");
    b.runner->CommandLine = CommandFile("\"out:b ready\\r\\n\" wait:" + go.Name() +
                                        " lines:" + std::to_string(count) + ":b");
    ASSERT_TRUE(a.runner->Execute());
    ASSERT_TRUE(b.runner->Execute());
    ASSERT_TRUE(queue_.RunUntil([&] { return !a.Lines().empty() && !b.Lines().empty(); }));
    go.Set();
    ASSERT_TRUE(queue_.RunUntil([&] { return a.Ended() && b.Ended(); }));
    for (RecordedRunner *run : {&a, &b}) {
        const std::string tag = run == &a ? "a" : "b";
        std::vector<std::string> expected{tag + " ready"};
        for (int n = 1; n <= count; ++n)
            expected.push_back(tag + " " + std::to_string(n));
        EXPECT_EQ(run->Lines(), expected);
    }
}

// The owner goes while its run is going: the run's processes end, and the
// reports already posted reach nothing.
TEST_F(CommandRunnerTest, ARunnerThatGoesEndsItsRunAndItsReports) {
    for (const JobCase &j : JobCases) {
        SCOPED_TRACE(j.name);
        RecordedRunner run(queue_, j.refused);
        const auto pids =
            StartUntilPids(queue_, run, CommandFile("pid \"out:more\\nand more\" hang"), 1);
        ASSERT_EQ(pids.size(), 1u);
        HANDLE child = OpenForWait(pids[0].first), cmd = OpenForWait(pids[0].second);
        ASSERT_NE(child, nullptr);
        ASSERT_NE(cmd, nullptr);
        const size_t seen = run.reports.size();
        run.runner.reset();
        queue_.RunPending();
        EXPECT_EQ(run.reports.size(), seen);
        EXPECT_TRUE(HasEnded(child));
        EXPECT_TRUE(HasEnded(cmd));
        CloseHandle(child);
        CloseHandle(cmd);
    }
}

// Without a job, an owner that goes learns what could not be ended: here a
// process whose parent ended while cmd.exe went on to the next line.
TEST_F(CommandRunnerTest, ARunnerThatGoesWithoutAJobSaysWhatItCouldNotEnd) {
    RecordedRunner run(queue_, true);
    auto pids = StartUntilPids(queue_, run, CommandFile("leave pid hang --", "pid hang"), 2);
    ASSERT_EQ(pids.size(), 2u);
    // One was left by a process that has ended; the other's parent, cmd.exe,
    // runs on. Their lines may come in either order.
    HANDLE parent = OpenForWait(pids[0].second);
    if (parent && WaitForSingleObject(parent, 0) == WAIT_TIMEOUT)
        std::swap(pids[0], pids[1]);
    if (parent)
        CloseHandle(parent);
    HANDLE missed = OpenForWait(pids[0].first), found = OpenForWait(pids[1].first);
    ASSERT_NE(missed, nullptr);
    ASSERT_NE(found, nullptr);
    const std::string left = run.runner->End();
    EXPECT_NE(left.find("still holds the run's output"), std::string::npos) << left;
    EXPECT_TRUE(HasEnded(found));
    EXPECT_EQ(WaitForSingleObject(missed, 0), WAIT_TIMEOUT);
    EndLeftover(missed);
    CloseHandle(missed);
    CloseHandle(found);
    queue_.RunPending();
    EXPECT_FALSE(run.Ended()) << "no report after End";
}
