// Runs of task rows through the main window, for real: Wine's cmd.exe runs
// each task's command file, which starts either the stand-in child
// (testsupport/run_child.cpp, which prints what a test asks, when it asks)
// or the eapol_test.exe stand-in beside this program, which hands over to
// Debian's eapol_test talking to the hostapd RADIUS server that
// scripts/peers.sh started. A test waits for a run's end by handling
// messages until the row is idle again.
#include "uFrameTaskLog.h"

#include "MainWindowTestFixture.h"
#include "TaskRecordSample.h"
#include "app.h"
#include "commandrun.h"
#include "modal_script.h"
#include "peers.h"
#include "system.h"
#include "tempfolder.h"
#include "test_event.h"
#include "textfile.h"
#include "uGlobal.h"
#include "uMain.h"
#include "uTaskFiles.h"
#include "uTaskIni.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <richedit.h>
#include <tlhelp32.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace {

const char Dashes34[] = "----------------------------------";
const char Dashes35[] = "-----------------------------------";

// Handles messages as the program's loop does until done() holds.
void PumpMessagesUntil(const std::function<bool()> &done) {
    MSG msg;
    while (!done() && GetMessageA(&msg, nullptr, 0, 0) > 0)
        winui::DispatchWithDialogKeys(msg);
}

bool Contains(const std::vector<std::string> &lines, const std::string &line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

bool AnyLineHas(const std::vector<std::string> &lines, const std::string &part) {
    for (const std::string &line : lines)
        if (line.find(part) != std::string::npos)
            return true;
    return false;
}

// "pid=<id> parent=<id>" lines: the process IDs they name, parents too.
std::vector<DWORD> Pids(const std::vector<std::string> &lines) {
    std::vector<DWORD> pids;
    for (const std::string &line : lines) {
        unsigned long pid = 0, parent = 0;
        if (std::sscanf(line.c_str(), "pid=%lu parent=%lu", &pid, &parent) == 2) {
            pids.push_back(pid);
            pids.push_back(parent);
        }
    }
    return pids;
}

bool ProcessExists(DWORD pid) {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32 entry = {};
    entry.dwSize = sizeof entry;
    bool found = false;
    for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry))
        found = found || entry.th32ProcessID == pid;
    CloseHandle(snapshot);
    return found;
}

// The main window over a work folder of its own, its rows loaded from task
// files as the list fill loads them, each with its page and frame.
class TaskRunTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        Open();
        frmMain = form.get();
    }
    void TearDown() override {
        MainWindowTest::TearDown();
        frmMain = nullptr;
    }

    // The row of the task `id`, loaded from its task file.
    winui::ListItem AddRow(const std::string &id) {
        form->LoadTaskItem(id, winui::ListItem());
        return form->lvTask.selected();
    }

    // A task whose command file starts the stand-in child with `args`.
    winui::ListItem ChildTask(const std::string &id, const std::string &name,
                              const std::string &args) {
        IniWriteString(TaskFilePath(WorkDir, id), "Task", "Name", name);
        WriteBytes(CommandFilePath(WorkDir, id),
                   "@\"" + winui::ProgramFolder() + "run_child.exe\" " + args);
        return AddRow(id);
    }

    static TFrameTaskLog &Frame(winui::ListItem row) {
        return *static_cast<TFrameTaskLog *>(row.data());
    }

    // Keeps the pane's lines as they stand when the end report arrives, the
    // lines that came with it in (the end empties the pane), and every line
    // report's kind.
    struct Watch {
        std::vector<std::string> paneAtEnd;
        std::vector<std::string> reports; // "E:line" or "B:line"
    };
    static void Observe(TFrameTaskLog &frame, Watch &watch) {
        auto line = frame.DosCommand1.OnNewLine;
        frame.DosCommand1.OnNewLine = [&watch, line](const std::string &l, TOutputType t) {
            watch.reports.push_back((t == otEntireLine ? "E:" : "B:") + l);
            line(l, t);
        };
        auto end = frame.DosCommand1.OnTerminated;
        frame.DosCommand1.OnTerminated = [&watch, &frame, end] {
            frame.FlushLines(); // the lines that came with the end report
            watch.paneAtEnd = frame.reLog.lines();
            end();
        };
    }

    static void WaitIdle(winui::ListItem row) {
        PumpMessagesUntil([&] { return row.imageIndex() == 0; });
    }

    std::vector<std::string> LogLines(const std::string &id) {
        return winui::SplitRows(ReadBytes(LogFilePath(WorkDir, id)));
    }
    std::string LastRunTime(const std::string &id) {
        return IniReadString(TaskFilePath(WorkDir, id), "Task", "LastRunTime", "<none>");
    }

    // The log of one run: Started banner, `output`, Finished banner and the
    // empty lines its LF CR leave; the banners' times are read from the log.
    void ExpectRunLog(const std::vector<std::string> &log, const std::string &name,
                      const std::vector<std::string> &output, const std::string &startTime) {
        const std::string started = Dashes34 + startTime + " [" + name + "] Started" + Dashes35;
        ASSERT_GE(log.size(), output.size() + 4);
        EXPECT_EQ(log[0], started);
        for (size_t i = 0; i < output.size(); ++i)
            EXPECT_EQ(log[1 + i], output[i]) << i;
        const std::string &finished = log[1 + output.size()];
        EXPECT_EQ(finished.compare(0, 34, Dashes34), 0) << finished;
        EXPECT_NE(finished.find(" [" + name + "] Finished" + Dashes35), std::string::npos)
            << finished;
        EXPECT_GT(finished.size(), std::string(" [] Finished").size() + name.size() + 69)
            << "a date-time text in the Finished banner";
        EXPECT_EQ(log.size(), output.size() + 4) << "two empty lines after the Finished banner";
        EXPECT_EQ(log[log.size() - 2], "");
        EXPECT_EQ(log.back(), "");
    }

    // The date-time text of a Started banner.
    static std::string BannerTime(const std::string &banner, const std::string &name) {
        const size_t end = banner.find(" [" + name + "]");
        return end == std::string::npos ? "" : banner.substr(34, end - 34);
    }
};

TEST_F(TaskRunTest, RunShowsLinesLiveThenLogsAndRecordsItsStart) {
    TestEvent go;
    winui::ListItem row =
        ChildTask("101", "Live task", "out:first\\r\\n wait:" + go.Name() + " out:second\\r\\n");
    TFrameTaskLog &frame = Frame(row);
    Watch watch;
    Observe(frame, watch);
    // An old run stays ahead of the new one.
    WriteBytes(LogFilePath(WorkDir, "101"), "old run\r\nold end\r\n");

    form->StartTask(row);
    EXPECT_EQ(row.imageIndex(), 1);
    EXPECT_EQ(frame.Page().caption(), "Live task");
    EXPECT_TRUE(frame.Page().tabVisible());
    EXPECT_EQ(form->pcLog.activePage(), &frame.Page());
    EXPECT_EQ(frame.DosCommand1.CommandLine, "\"" + CommandFilePath(WorkDir, "101") + "\"");
    // A second start of a running row changes nothing.
    form->StartTask(row);

    PumpMessagesUntil([&] { return Contains(frame.reLog.lines(), "first"); });
    EXPECT_EQ(row.imageIndex(), 1) << "the line shows while the child still runs";
    EXPECT_FALSE(Contains(frame.reLog.lines(), "second"));
    go.Set();
    WaitIdle(row);

    std::vector<std::string> log = LogLines("101");
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0], "old run");
    EXPECT_EQ(log[1], "old end");
    log.erase(log.begin(), log.begin() + 2);
    ASSERT_FALSE(log.empty());
    const std::string startTime = BannerTime(log[0], "Live task");
    ASSERT_FALSE(startTime.empty()) << log[0];
    ExpectRunLog(log, "Live task", {"first", "second"}, startTime);
    EXPECT_EQ(LastRunTime("101"), startTime);
    EXPECT_EQ(row.subItem(colLastRunTime), startTime);
    EXPECT_EQ(IniReadString(TaskFilePath(WorkDir, "101"), "Task", "Name", ""), "Live task");

    // The row was selected: the Log View shows its log, this run last.
    EXPECT_EQ(form->re_Log.lines(), LogLines("101"));
    // The end empties the pane and hides the tab.
    EXPECT_EQ(watch.paneAtEnd.front(), log[0]);
    EXPECT_TRUE(frame.reLog.lines().empty());
    EXPECT_FALSE(frame.Page().tabVisible());
    EXPECT_TRUE(script.seen().empty());
}

// The pane draws its lines in "MS Sans Serif" with the default character
// set: asked for a Chinese one that no installed font covers, it showed every
// line, banners included, as a row of empty boxes.
TEST_F(TaskRunTest, LivePaneDrawsItsLinesWithAFontThatHasTheirCharacters) {
    TestEvent go;
    winui::ListItem row = ChildTask(
        "102", "Font task", "\"out:EAP: Status notification: completion\\r\\n\" wait:" + go.Name());
    TFrameTaskLog &frame = Frame(row);
    form->StartTask(row);
    PumpMessagesUntil([&] { return frame.reLog.lines().size() >= 2; });
    const std::vector<std::string> lines = frame.reLog.lines();

    // The whole text's format, as the pane reads it back.
    HWND editor = frame.reLog.editor();
    SendMessageA(editor, EM_SETSEL, 0, -1);
    CHARFORMATA cf{};
    cf.cbSize = sizeof cf;
    SendMessageA(editor, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf));
    EXPECT_TRUE((cf.dwMask & (CFM_FACE | CFM_CHARSET)) == (CFM_FACE | CFM_CHARSET))
        << "one face and one character set for every line";
    EXPECT_STREQ(cf.szFaceName, "MS Sans Serif");
    EXPECT_EQ(cf.bCharSet, DEFAULT_CHARSET);

    // The font the pane makes of that format has a glyph for every
    // character of every line.
    LOGFONTA lf{};
    HDC dc = GetDC(editor);
    lf.lfHeight = -MulDiv(cf.yHeight, GetDeviceCaps(dc, LOGPIXELSY), 1440);
    lf.lfCharSet = cf.bCharSet;
    lstrcpynA(lf.lfFaceName, cf.szFaceName, LF_FACESIZE);
    HFONT font = CreateFontIndirectA(&lf);
    HGDIOBJ old = SelectObject(dc, font);
    for (const std::string &line : lines) {
        std::vector<WORD> glyphs(line.size());
        ASSERT_NE(GetGlyphIndicesA(dc, line.c_str(), static_cast<int>(line.size()), glyphs.data(),
                                   GGI_MARK_NONEXISTING_GLYPHS),
                  GDI_ERROR);
        EXPECT_EQ(std::count(glyphs.begin(), glyphs.end(), 0xFFFF), 0) << line;
    }
    SelectObject(dc, old);
    DeleteObject(font);
    ReleaseDC(editor, dc);

    go.Set();
    WaitIdle(row);
}

// How the output reaches the pane and the log, by the stand-in child's
// output; `release` is set once the child's first part has been read.
TEST_F(TaskRunTest, OutputLinesReachPaneAndLogWhole) {
    struct Case {
        const char *name;
        std::string args;        // before the event: the first part
        std::string rest;        // after it
        std::string firstReport; // reported before the rest is written
        std::vector<std::string> lines;
    };
    std::vector<Case> cases = {
        {"line in two parts",
         "out:one\\r\\nab",
         "out:cd\\r\\nthree\\r\\n",
         "B:ab",
         {"one", "abcd", "three"}},
        {"last line without its end", "out:x\\r\\n", "out:tail", "E:x", {"x", "tail"}},
        {"zero bytes dropped", "out:a\\0b\\r\\n", "out:\\0\\0c\\n", "E:ab", {"ab", "c"}},
        {"empty lines kept",
         "out:x\\r\\n\\r\\n",
         "out:\\ny\\r\\r\\n",
         "E:",
         {"x", "", "", "y", ""}},
        {"every line end",
         "out:a\\rb\\nc",
         "out:\\r\\nd\\n\\re\\r\\n",
         "B:c",
         {"a", "b", "c", "d", "", "e"}},
        {"eapol_test.exe lines dropped",
         "out:keep\\r\\nC:\\\\x\\\\eapol_test.exe\\r\\n",
         "out:x\\\\EAPOL_TEST.EXE\\r\\n",
         "E:C:\\x\\eapol_test.exe",
         {"keep", "x\\EAPOL_TEST.EXE"}},
    };
    // Many lines at once go into the pane together, still whole and in order.
    std::vector<std::string> many;
    for (int i = 1; i <= 400; ++i)
        many.push_back("many " + std::to_string(i));
    many.push_back("end");
    cases.push_back({"a burst of lines", "lines:400:many", "out:end\\r\\n", "E:many 1", many});
    int n = 200;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TestEvent release;
        const std::string id = std::to_string(++n);
        winui::ListItem row =
            ChildTask(id, c.name, c.args + " wait:" + release.Name() + " " + c.rest);
        Watch watch;
        Observe(Frame(row), watch);
        form->StartTask(row);
        // The first part has been read (and reported) before the rest is written.
        PumpMessagesUntil([&] { return Contains(watch.reports, c.firstReport); });
        release.Set();
        WaitIdle(row);
        std::vector<std::string> log = LogLines(id);
        ASSERT_FALSE(log.empty());
        ExpectRunLog(log, c.name, c.lines, BannerTime(log[0], c.name));
        std::vector<std::string> shown(watch.paneAtEnd.begin() + 1, watch.paneAtEnd.end());
        EXPECT_EQ(shown, c.lines);
    }
}

TEST_F(TaskRunTest, TwoTasksRunAtOnceEachInItsPageAndLog) {
    TestEvent aGo, bGo;
    winui::ListItem a = ChildTask("301", "Task A", "lines:3:A wait:" + aGo.Name() + " lines:2:A2");
    winui::ListItem b = ChildTask("302", "Task B", "lines:2:B wait:" + bGo.Name() + " lines:1:B2");
    form->StartTask(a);
    form->StartTask(b);
    EXPECT_EQ(form->pcLog.activePage(), &Frame(b).Page());
    PumpMessagesUntil([&] {
        return Contains(Frame(a).reLog.lines(), "A 3") && Contains(Frame(b).reLog.lines(), "B 2");
    });
    EXPECT_EQ(a.imageIndex(), 1);
    EXPECT_EQ(b.imageIndex(), 1);
    bGo.Set();
    WaitIdle(b);
    EXPECT_EQ(a.imageIndex(), 1) << "A still runs after B ended";
    aGo.Set();
    WaitIdle(a);
    std::vector<std::string> logA = LogLines("301"), logB = LogLines("302");
    ASSERT_FALSE(logA.empty());
    ASSERT_FALSE(logB.empty());
    ExpectRunLog(logA, "Task A", {"A 1", "A 2", "A 3", "A2 1", "A2 2"},
                 BannerTime(logA[0], "Task A"));
    ExpectRunLog(logB, "Task B", {"B 1", "B 2", "B2 1"}, BannerTime(logB[0], "Task B"));
}

TEST_F(TaskRunTest, StopEndsCmdAndTheChildAndStillLogs) {
    winui::ListItem row = ChildTask("401", "Stopped task", "pid spawn pid hang --");
    TFrameTaskLog &frame = Frame(row);
    Watch watch;
    Observe(frame, watch);
    // Stop on an idle row does nothing.
    form->StopTask(row);
    EXPECT_EQ(row.imageIndex(), 0);

    form->StartTask(row);
    PumpMessagesUntil([&] { return Pids(frame.reLog.lines()).size() == 4; });
    std::vector<DWORD> pids = Pids(frame.reLog.lines()); // child, cmd.exe, grandchild, child
    form->StopTask(row);
    EXPECT_EQ(row.imageIndex(), 1) << "running until the end report";
    form->StopTask(row); // a second stop does nothing more
    WaitIdle(row);
    for (DWORD pid : pids)
        EXPECT_FALSE(ProcessExists(pid)) << pid;

    std::vector<std::string> log = LogLines("401");
    ASSERT_EQ(log.size(), 6u);
    const std::string startTime = BannerTime(log[0], "Stopped task");
    ExpectRunLog(log, "Stopped task", {log[1], log[2]}, startTime);
    EXPECT_EQ(LastRunTime("401"), startTime);
    EXPECT_TRUE(frame.reLog.lines().empty());
    EXPECT_TRUE(script.seen().empty());
}

TEST_F(TaskRunTest, MissingCommandFileStillGivesBannersLogAndLastRunTime) {
    IniWriteString(TaskFilePath(WorkDir, "501"), "Task", "Name", "No command");
    winui::ListItem row = AddRow("501");
    form->StartTask(row);
    WaitIdle(row);
    std::vector<std::string> log = LogLines("501");
    ASSERT_GE(log.size(), 4u);
    // cmd.exe may say that it finds no such file; nothing else shows.
    const std::string startTime = BannerTime(log[0], "No command");
    std::vector<std::string> output(log.begin() + 1, log.end() - 3);
    ExpectRunLog(log, "No command", output, startTime);
    EXPECT_EQ(LastRunTime("501"), startTime);
    EXPECT_EQ(row.subItem(colLastRunTime), startTime);
    EXPECT_TRUE(script.seen().empty());
}

TEST_F(TaskRunTest, RowWithoutATaskIdIsNotRun) {
    for (const char *id : {"1&echo x", "%PATH%", ""}) {
        winui::ListItem row = AddRow(id);
        EXPECT_THROW(form->StartTask(row), winui::Error) << id;
        EXPECT_EQ(row.imageIndex(), 0);
        EXPECT_FALSE(Frame(row).Page().tabVisible());
    }
}

// A log or task file that cannot be written: the Part's message in the
// default error box, the other end steps done, the row idle, the old log
// whole.
TEST_F(TaskRunTest, UnwritableFilesAreReportedAndTheRowStillEnds) {
    enum Fault { LockedLog, ReadOnlyLog, NoLogFolder, ReadOnlyTaskFile };
    const struct {
        const char *name;
        Fault fault;
    } cases[] = {
        {"locked log", LockedLog},
        {"read-only log", ReadOnlyLog},
        {"no log folder", NoLogFolder},
        {"read-only task file", ReadOnlyTaskFile},
    };
    int n = 600;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        script.clear();
        MakeFolder(WorkDir + "Log");
        const std::string id = std::to_string(++n);
        const std::string logPath = LogFilePath(WorkDir, id);
        const std::string taskPath = TaskFilePath(WorkDir, id);
        const std::string oldLog = "earlier run\r\n";
        winui::ListItem row = ChildTask(id, c.name, "out:new\\r\\n");
        if (c.fault != NoLogFolder)
            WriteBytes(logPath, oldLog);
        HANDLE lock = INVALID_HANDLE_VALUE;
        if (c.fault == LockedLog)
            lock = CreateFileA(logPath.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                               OPEN_EXISTING, 0, nullptr);
        if (c.fault == ReadOnlyLog)
            SetFileAttributesA(logPath.c_str(), FILE_ATTRIBUTE_READONLY);
        if (c.fault == NoLogFolder)
            RemoveTree(WorkDir + "Log");
        if (c.fault == ReadOnlyTaskFile)
            SetFileAttributesA(taskPath.c_str(), FILE_ATTRIBUTE_READONLY);

        // With no row selected the end does not reload the Log View, which
        // would report the locked log once more.
        form->lvTask.setSelected(winui::ListItem());
        form->StartTask(row);
        WaitIdle(row);
        if (lock != INVALID_HANDLE_VALUE)
            CloseHandle(lock);
        SetFileAttributesA(logPath.c_str(), FILE_ATTRIBUTE_NORMAL);
        SetFileAttributesA(taskPath.c_str(), FILE_ATTRIBUTE_NORMAL);

        ASSERT_EQ(script.seen().size(), 1u);
        const winui::ModalRequest &box = script.seen()[0];
        EXPECT_EQ(box.icon, winui::BoxIcon::Error);
        const std::string started = row.subItem(colLastRunTime);
        EXPECT_NE(started, "");
        switch (c.fault) {
        case LockedLog:
            EXPECT_EQ(box.text.rfind("Cannot open file \"" + logPath + "\". ", 0), 0u) << box.text;
            break;
        case ReadOnlyLog:
        case NoLogFolder:
            EXPECT_EQ(box.text.rfind("Cannot create file \"" + logPath + "\". ", 0), 0u)
                << box.text;
            break;
        case ReadOnlyTaskFile:
            EXPECT_EQ(box.text, "Unable to write to " + taskPath);
            break;
        }
        if (c.fault != ReadOnlyTaskFile) {
            EXPECT_GT(box.text.size(), box.text.find("\". ") + 3) << "a reason follows the path";
        }
        if (c.fault == ReadOnlyTaskFile) {
            EXPECT_EQ(LastRunTime(id), "<none>");
            std::vector<std::string> log = LogLines(id);
            EXPECT_EQ(log.at(0), "earlier run");
            EXPECT_TRUE(Contains(log, "new"));
        } else {
            EXPECT_EQ(LastRunTime(id), started);
            EXPECT_EQ(ReadBytes(logPath), c.fault == NoLogFolder ? "<missing>" : oldLog);
        }
        EXPECT_EQ(row.imageIndex(), 0);
        EXPECT_FALSE(Frame(row).Page().tabVisible());
        EXPECT_TRUE(Frame(row).reLog.lines().empty());
    }
    // No temporary file is left beside the logs.
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((WorkDir + "Log\\*.tmp").c_str(), &found);
    EXPECT_EQ(search, INVALID_HANDLE_VALUE) << found.cFileName;
    if (search != INVALID_HANDLE_VALUE)
        FindClose(search);
}

// The real client prints the password; neither the pane, the log nor a
// saved copy of the pane holds the password or the shared secret.
TEST_F(TaskRunTest, PeapRunAgainstTheRadiusServerKeepsSecretsOut) {
    std::map<std::string, std::string> peers = ReadPeers(TASK_PEERS_DIR);
    ASSERT_FALSE(peers["port"].empty())
        << "no " TASK_PEERS_DIR "/peers.txt: start the peers with 'bash scripts/peers.sh start'";
    TaskContext ctx;
    ctx.WorkDir = WorkDir;
    ctx.ProgramDir = winui::ProgramFolder();
    TaskRecord r = PeapTaskRecord(peers, "4242", "PEAP run");
    ASSERT_EQ(SaveTask(r, ctx), 1);

    // Unmasked, the client's output holds the password and the echo.
    const std::string raw = RunCommandFile(CommandFilePath(WorkDir, "4242"));
    ASSERT_NE(raw.find("peap pass"), std::string::npos) << raw.substr(0, 4000);
    ASSERT_NE(raw.find("\\eapol_test.exe"), std::string::npos);

    winui::ListItem row = AddRow("4242");
    TFrameTaskLog &frame = Frame(row);
    Watch watch;
    Observe(frame, watch);
    const std::string copyPath = WorkDir + "saved copy.txt";
    auto end = frame.DosCommand1.OnTerminated;
    frame.DosCommand1.OnTerminated = [&] {
        frame.FlushLines();
        frame.reLog.saveToFile(copyPath);
        end();
    };
    form->StartTask(row);
    WaitIdle(row);

    std::vector<std::string> log = LogLines("4242");
    ASSERT_GE(log.size(), 10u);
    const std::string startTime = BannerTime(log[0], "PEAP run");
    std::vector<std::string> output(log.begin() + 1, log.end() - 3);
    ExpectRunLog(log, "PEAP run", output, startTime);
    EXPECT_EQ(output.back(), "SUCCESS");
    EXPECT_EQ(LastRunTime("4242"), startTime);
    EXPECT_EQ(row.subItem(colLastRunTime), startTime);
    EXPECT_FALSE(AnyLineHas(log, "eapol_test.exe")) << "the command echo never shows";

    const std::string logText = ReadBytes(LogFilePath(WorkDir, "4242"));
    const std::string paneText = winui::JoinRows(watch.paneAtEnd);
    const std::string copyText = ReadBytes(copyPath);
    EXPECT_NE(logText.find("** ** ** ** ** ** ** ** **"), std::string::npos)
        << "the password's dump is there, masked";
    for (const std::string &secret : {std::string("peap pass"), peers["secret"]}) {
        EXPECT_EQ(logText.find(secret), std::string::npos) << secret;
        EXPECT_EQ(paneText.find(secret), std::string::npos) << secret;
        EXPECT_EQ(copyText.find(secret), std::string::npos) << secret;
    }
    // Nor as the bytes of a hex dump.
    EXPECT_EQ(logText.find("70 65 61 70 20 70 61 73 73"), std::string::npos);
    EXPECT_TRUE(script.seen().empty());
}

} // namespace
