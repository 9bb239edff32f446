// Runs of task rows through the main window, for real: Wine's cmd.exe runs
// each task's command file, which starts either the stand-in child
// (testsupport/run_child.cpp, which prints what a test asks, when it asks)
// or the eapol_test.exe stand-in beside this program, which hands over to
// Debian's eapol_test talking to the hostapd RADIUS server that
// scripts/peers.sh started. A test waits for a run's end by handling
// messages until the row is idle again.
#include "taskmanager/program/uFrameTaskLog.h"

#include "taskmanager/program/MainWindowTestFixture.h"
#include "taskmanager/program/uGlobal.h"
#include "taskmanager/program/uMain.h"
#include "taskmanager/taskfiles/TaskRecordSample.h"
#include "taskmanager/taskfiles/uTaskErrors.h"
#include "taskmanager/taskfiles/uTaskFiles.h"
#include "taskmanager/taskfiles/uTaskFormat.h"
#include "taskmanager/taskfiles/uTaskIni.h"
#include "testsupport/commandrun.h"
#include "testsupport/modal_script.h"
#include "testsupport/peers.h"
#include "testsupport/tempfolder.h"
#include "testsupport/test_event.h"
#include "testsupport/window_texts.h"
#include "winui/app.h"
#include "winui/system.h"
#include "winui/textfile.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <richedit.h>
#include <tlhelp32.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

namespace {

using winui_test::TabCaptions;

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
// files as the list fill loads them.
class TaskRunTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        Open();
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

    // The row's frame: made now, before its run, when the row has none, so
    // that a test can watch or change its runner before the start.
    TFrameTaskLog &Frame(winui::ListItem row) { return form->RunFrame(row); }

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

    // Until the end of the run has been handled (its frame is still there).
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

// A run that ends while its row's long log is still going into the Log
// View loads the log again: the pane ends as the whole new log, and nothing
// of the first load comes in after it.
TEST_F(TaskRunTest, ARunsEndLoadsTheLogAgainOverALoadUnderWay) {
    TestEvent go;
    winui::ListItem row = ChildTask("111", "Long log", "out:newest\\r\\n wait:" + go.Name());
    std::string old;
    for (int i = 0; old.size() < 2000000; ++i)
        old += "old output line " + std::to_string(i) + "\r\n";
    WriteBytes(LogFilePath(WorkDir, "111"), old);
    form->StartTask(row);
    PumpMessagesUntil([&] { return Contains(Frame(row).reLog.lines(), "newest"); });
    form->lvTaskClick();
    ASSERT_TRUE(form->LogViewLoading());
    go.Set();
    WaitIdle(row);
    const std::vector<std::string> log = LogLines("111");
    ASSERT_GT(log.size(), 2u);
    EXPECT_TRUE(PumpUntil([&] { return !form->LogViewLoading(); }));
    EXPECT_EQ(form->re_Log.lines(), log);
    EXPECT_TRUE(script.seen().empty());
}

// A row gets its run page and frame when its run starts; they go once the
// end of the run has been handled, so that idle rows cost no window, and a
// run makes them anew. Started out of the rows' order, the tabs still
// follow it.
TEST_F(TaskRunTest, PagesAndFramesLiveOnlyWhileTheirRowsRun) {
    const int bare = WindowsInside(form->hwnd());
    TestEvent aGo, cGo;
    winui::ListItem a = ChildTask("801", "Task A", "out:a\\r\\n wait:" + aGo.Name());
    winui::ListItem b = ChildTask("802", "Task B", "out:b\\r\\n");
    winui::ListItem c = ChildTask("803", "Task C", "out:c\\r\\n wait:" + cGo.Name());
    EXPECT_EQ(form->pcLog.pageCount(), 1);
    EXPECT_EQ(WindowsInside(form->hwnd()), bare) << "rows alone cost no window";

    form->StartTask(c);
    form->StartTask(a);
    EXPECT_EQ(TabCaptions(form->pcLog.hwnd()),
              std::vector<std::string>({"Log View", "Task A", "Task C"}));
    EXPECT_EQ(form->pcLog.activePage(), &Frame(a).Page());
    EXPECT_EQ(b.data(), nullptr);
    EXPECT_EQ(form->pcLog.pageCount(), 3);

    cGo.Set();
    WaitIdle(c);
    EXPECT_TRUE(PumpUntil([&] { return c.data() == nullptr; })) << "C's page and frame go";
    EXPECT_EQ(TabCaptions(form->pcLog.hwnd()), std::vector<std::string>({"Log View", "Task A"}));
    EXPECT_EQ(form->pcLog.activePage(), &Frame(a).Page());
    aGo.Set();
    WaitIdle(a);
    EXPECT_TRUE(PumpUntil([&] { return a.data() == nullptr; }));
    EXPECT_EQ(form->pcLog.pageCount(), 1);
    EXPECT_EQ(form->pcLog.activePage(), &form->tsLogAll);
    EXPECT_EQ(WindowsInside(form->hwnd()), bare);

    // Each run of a row, its first or a later one, gets a page and frame.
    for (int run = 1; run <= 2; ++run) {
        form->StartTask(a);
        EXPECT_TRUE(Frame(a).Page().tabVisible());
        EXPECT_EQ(TabCaptions(form->pcLog.hwnd()),
                  std::vector<std::string>({"Log View", "Task A"}));
        aGo.Set();
        WaitIdle(a);
        EXPECT_TRUE(PumpUntil([&] { return a.data() == nullptr; }));
    }
    form->StartTask(b);
    WaitIdle(b);
    EXPECT_TRUE(PumpUntil([&] { return b.data() == nullptr; }));
    EXPECT_EQ(WindowsInside(form->hwnd()), bare);
    EXPECT_EQ(TabCaptions(form->pcLog.hwnd()), std::vector<std::string>({"Log View"}));
    const std::vector<std::string> logA = LogLines("801"), logB = LogLines("802");
    EXPECT_EQ(std::count(logA.begin(), logA.end(), "a"), 3);
    EXPECT_EQ(std::count(logB.begin(), logB.end(), "b"), 1);
    EXPECT_TRUE(script.seen().empty());
}

// A row that is run and deleted over and over, by the user's actions, or
// whose frame was made and not run, leaves no window behind once deleted.
TEST_F(TaskRunTest, DeletedRowsLeaveNoWindowBehind) {
    const int bare = WindowsInside(form->hwnd());
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const std::string id = std::to_string(901 + i);
        winui::ListItem row = ChildTask(id, "Churn " + id, "out:x\\r\\n");
        form->lvTaskClick();
        if (i % 2 == 0) {
            form->acRun.execute();
            EXPECT_EQ(row.imageIndex(), 1);
            WaitIdle(row);
        } else {
            Frame(row); // made, never run: it goes with its row
            EXPECT_EQ(form->pcLog.pageCount(), 2);
        }
        form->lvTaskClick();
        script.answer(IDYES);
        form->acDelete.execute();
        EXPECT_FALSE(row.valid());
        EXPECT_EQ(form->pcLog.pageCount(), 1);
        winui::app().processMessages();
        EXPECT_EQ(WindowsInside(form->hwnd()), bare);
    }
    EXPECT_EQ(script.unanswered(), 0u);
    EXPECT_EQ(script.seen().size(), 6u) << "the six questions, no error";
}

// Refuses the creation of every window of one class while it lives, as a
// process out of window handles would.
class RefusedWindows {
public:
    explicit RefusedWindows(const char *windowClass) {
        refused_ = windowClass;
        hook_ = SetWindowsHookExA(WH_CBT, Refuse, nullptr, GetCurrentThreadId());
    }
    ~RefusedWindows() { UnhookWindowsHookEx(hook_); }
    bool installed() const { return hook_ != nullptr; }

private:
    static LRESULT CALLBACK Refuse(int code, WPARAM wp, LPARAM lp) {
        if (code == HCBT_CREATEWND) {
            char name[64] = "";
            GetClassNameA(reinterpret_cast<HWND>(wp), name, sizeof name);
            if (lstrcmpiA(name, refused_) == 0)
                return 1;
        }
        return CallNextHookEx(nullptr, code, wp, lp);
    }
    static inline const char *refused_ = "";
    HHOOK hook_;
};

// A run whose frame cannot be made (its pane's window refused) does not
// start, by hand or by a hand-over: the error is shown or raised, the row
// stays idle with no page, frame or window left of the attempt, and the
// next run, once windows can be made again, goes as any other.
TEST_F(TaskRunTest, ARunWhoseFrameCannotBeMadeDoesNotStartAndLeavesNothing) {
    const struct {
        const char *name;
        bool handOver;
    } cases[] = {{"Run action", false}, {"hand-over", true}};
    int n = 950;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        script.clear();
        const std::string id = std::to_string(++n);
        winui::ListItem row = ChildTask(id, c.name, "out:ran\\r\\n");
        form->lvTaskClick();
        const int bare = WindowsInside(form->hwnd());
        {
            RefusedWindows refused("RichEdit20A");
            ASSERT_TRUE(refused.installed());
            if (c.handOver) {
                form->ScheRunTaskIDs.push_back(id);
                EXPECT_THROW(form->TimerScheRunTimer(), winui::Error);
            } else {
                form->acRun.execute();
                ASSERT_EQ(script.seen().size(), 1u);
                EXPECT_EQ(script.seen()[0].icon, winui::BoxIcon::Error);
                EXPECT_EQ(script.seen()[0].text, "Cannot create the rich edit control");
            }
        }
        winui::app().processMessages();
        EXPECT_EQ(row.imageIndex(), 0);
        EXPECT_EQ(row.data(), nullptr);
        EXPECT_EQ(form->pcLog.pageCount(), 1);
        EXPECT_EQ(TabCaptions(form->pcLog.hwnd()), std::vector<std::string>({"Log View"}));
        EXPECT_EQ(WindowsInside(form->hwnd()), bare);
        EXPECT_EQ(ReadBytes(LogFilePath(WorkDir, id)), "<missing>") << "no run";
        EXPECT_TRUE(form->acRun.enabled());

        form->acRun.execute();
        WaitIdle(row);
        EXPECT_TRUE(Contains(LogLines(id), "ran"));
        EXPECT_TRUE(PumpUntil([&] { return row.data() == nullptr; }));
    }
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
         "out:x/EAPOL_TEST.EXE\\r\\nWPA:eapol_test_eapol_send\\r\\n",
         "E:C:\\x\\eapol_test.exe",
         {"keep", "WPA:eapol_test_eapol_send"}},
        // The rule is the client's: the program's own banners show whatever
        // the task's name says.
        {"tools\\eapol_test.exe lab", "out:a\\r\\n", "out:b\\r\\n", "E:a", {"a", "b"}},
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

// While a child prints thousands of lines at once, the main window, its
// tab strip and the pane keep being drawn: none of them waits with its
// changes undrawn until the run ends. A watcher on another thread samples
// how long any of them stays invalid or hidden at a time.
TEST_F(TaskRunTest, PaneAndTabsStayDrawnDuringABurstOfLines) {
    winui::ListItem row = ChildTask("150", "Burst", "lines:5000:burst");
    TFrameTaskLog &frame = Frame(row);
    const HWND windows[] = {form->hwnd(), form->pcLog.hwnd(), frame.Page().hwnd(), frame.hwnd(),
                            frame.reLog.editor()};
    std::atomic<bool> running{true};
    auto end = frame.DosCommand1.OnTerminated;
    size_t linesAtEnd = 0;
    frame.DosCommand1.OnTerminated = [&] {
        running = false;
        frame.FlushLines();
        linesAtEnd = frame.reLog.lines().size();
        end();
    };
    DWORD longestUndrawn = 0;
    form->StartTask(row);
    std::thread watcher([&] {
        DWORD since = 0;
        while (running) {
            bool undrawn = false;
            for (HWND w : windows)
                undrawn = undrawn || !IsWindowVisible(w) || GetUpdateRect(w, nullptr, FALSE);
            const DWORD now = GetTickCount();
            if (!undrawn)
                since = 0;
            else if (!since)
                since = now;
            else
                longestUndrawn = std::max(longestUndrawn, now - since);
            Sleep(2);
        }
    });
    WaitIdle(row);
    running = false;
    watcher.join();
    EXPECT_EQ(linesAtEnd, 5001u) << "the Started banner and every line";
    EXPECT_LT(longestUndrawn, 250u) << "milliseconds undrawn at a time";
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

// Also where the run's processes cannot be put in a job (the program runs
// in one that forbids it): Stop still ends them all.
TEST_F(TaskRunTest, StopEndsCmdAndTheChildAndStillLogs) {
    const struct {
        const char *id;
        bool jobRefused;
    } cases[] = {{"401", false}, {"402", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.jobRefused ? "job refused" : "in a job");
        winui::ListItem row = ChildTask(c.id, "Stopped task", "pid spawn pid hang --");
        TFrameTaskLog &frame = Frame(row);
        if (c.jobRefused)
            frame.DosCommand1.AssignToJob = [](HANDLE, HANDLE) { return false; };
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

        std::vector<std::string> log = LogLines(c.id);
        ASSERT_EQ(log.size(), 6u);
        const std::string startTime = BannerTime(log[0], "Stopped task");
        ExpectRunLog(log, "Stopped task", {log[1], log[2]}, startTime);
        EXPECT_EQ(LastRunTime(c.id), startTime);
        EXPECT_TRUE(frame.reLog.lines().empty());
        EXPECT_TRUE(script.seen().empty());
    }
}

// Without a job a process whose parent ended before the stop cannot be
// found: the run still ends, and the error box says what is left.
TEST_F(TaskRunTest, StopWithoutAJobSaysWhatItCouldNotEnd) {
    const std::string id = "403";
    IniWriteString(TaskFilePath(WorkDir, id), "Task", "Name", "Left over");
    const std::string child = "@\"" + winui::ProgramFolder() + "run_child.exe\" ";
    WriteBytes(CommandFilePath(WorkDir, id), child + "leave pid hang --\r\n" + child + "pid hang");
    winui::ListItem row = AddRow(id);
    TFrameTaskLog &frame = Frame(row);
    frame.DosCommand1.AssignToJob = [](HANDLE, HANDLE) { return false; };
    form->lvTask.setSelected(winui::ListItem());
    form->StartTask(row);
    PumpMessagesUntil([&] { return Pids(frame.reLog.lines()).size() == 4; });
    // The first line's process was left by one that has ended; the other's
    // parent, cmd.exe, runs on. Their lines may come in either order.
    std::vector<DWORD> pids = Pids(frame.reLog.lines()); // process, parent, process, parent
    if (ProcessExists(pids[1]))
        std::swap(pids[0], pids[2]);
    const DWORD missed = pids[0], found = pids[2];
    form->StopTask(row);
    WaitIdle(row);
    EXPECT_FALSE(ProcessExists(found));
    EXPECT_TRUE(ProcessExists(missed));
    ASSERT_EQ(script.seen().size(), 1u);
    EXPECT_EQ(script.seen()[0].icon, winui::BoxIcon::Error);
    EXPECT_EQ(script.seen()[0].text.rfind("Not every process of the task's run could be ended", 0),
              0u)
        << script.seen()[0].text;
    std::vector<std::string> log = LogLines(id);
    ASSERT_FALSE(log.empty());
    ExpectRunLog(log, "Left over", {log[1], log[2]}, BannerTime(log[0], "Left over"));
    HANDLE process = OpenProcess(PROCESS_TERMINATE, FALSE, missed);
    TerminateProcess(process, 0);
    CloseHandle(process);
}

// A run that cannot start (no command file, or no reader for the child's
// output) still ends: banners, log and LastRunTime as for any run, and the
// row idle again.
TEST_F(TaskRunTest, ARunThatCannotStartStillGivesBannersLogAndLastRunTime) {
    const struct {
        const char *id;
        const char *name;
        bool noReader;
    } cases[] = {{"501", "No command", false}, {"502", "No reader", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        IniWriteString(TaskFilePath(WorkDir, c.id), "Task", "Name", c.name);
        if (c.noReader)
            WriteLastingCommandFile(WorkDir, c.id);
        winui::ListItem row = AddRow(c.id);
        if (c.noReader)
            Frame(row).DosCommand1.StartReader = [](std::function<void()>) -> std::thread {
                throw std::system_error(
                    std::make_error_code(std::errc::resource_unavailable_try_again));
            };
        form->StartTask(row);
        WaitIdle(row);
        std::vector<std::string> log = LogLines(c.id);
        ASSERT_GE(log.size(), 4u);
        // cmd.exe may say that it finds no such file; nothing else shows.
        const std::string startTime = BannerTime(log[0], c.name);
        std::vector<std::string> output(log.begin() + 1, log.end() - 3);
        ExpectRunLog(log, c.name, output, startTime);
        if (c.noReader) {
            EXPECT_TRUE(output.empty());
        }
        EXPECT_EQ(LastRunTime(c.id), startTime);
        EXPECT_EQ(row.subItem(colLastRunTime), startTime);
        EXPECT_TRUE(script.seen().empty());
    }
}

TEST_F(TaskRunTest, RowWithoutATaskIdIsNotRun) {
    for (const char *id : {"1&echo x", "%PATH%"}) {
        winui::ListItem row = AddRow(id);
        EXPECT_THROW(form->StartTask(row), winui::Error) << id;
        EXPECT_EQ(row.imageIndex(), 0);
        EXPECT_EQ(row.data(), nullptr) << "no frame made for a run that cannot start";
        EXPECT_EQ(form->pcLog.pageCount(), 1);
    }
    // With no ID at all there is no row to run.
    const int rows = form->lvTask.count();
    EXPECT_THROW(AddRow(""), TaskValueError);
    EXPECT_EQ(form->lvTask.count(), rows);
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
    HANDLE search = FindFirstFileA((LogFolder(WorkDir) + "*.tmp").c_str(), &found);
    EXPECT_EQ(search, INVALID_HANDLE_VALUE) << found.cFileName;
    if (search != INVALID_HANDLE_VALUE)
        FindClose(search);
}

// A run whose end fails shows its error box; inside that box's loop a job
// hands the row, idle by then, over: it runs again on the same frame, and
// that run ends with a box of its own. The frame and its page stay until the
// first end has been handled too, then go.
TEST_F(TaskRunTest, ARunEndingInsideAnEarlierEndsBoxKeepsTheFrameUntilBothAreHandled) {
    MakeFolder(WorkDir + "Log");
    const std::string id = "701";
    const std::string logPath = LogFilePath(WorkDir, id);
    winui::ListItem row = ChildTask(id, "Twice", "out:run\\r\\n");
    WriteBytes(logPath, "earlier run\r\n");
    SetFileAttributesA(logPath.c_str(), FILE_ATTRIBUTE_READONLY);
    form->lvTask.setSelected(winui::ListItem());
    bool secondEnded = false, frameKept = false;
    script.answer([&](winui::ModalRequest &) {
        EXPECT_EQ(row.imageIndex(), 0);
        SendCopyData(form->hwnd(), id.c_str(), static_cast<DWORD>(id.size() + 1));
        secondEnded = PumpUntil([&] { return script.seen().size() == 1; });
        // Past what the second end posted.
        bool marked = false;
        winui::app().post([&] { marked = true; });
        PumpUntil([&] { return marked; });
        frameKept = row.data() != nullptr && form->pcLog.pageCount() == 2;
        return IDOK;
    });
    form->StartTask(row);
    EXPECT_TRUE(PumpUntil([&] { return script.seen().size() == 2; }));
    EXPECT_TRUE(secondEnded) << "the hand-over ran the row inside the box";
    EXPECT_TRUE(frameKept) << "the frame went while its first end was being handled";
    EXPECT_TRUE(PumpUntil([&] { return row.data() == nullptr; }));
    EXPECT_EQ(form->pcLog.pageCount(), 1);
    SetFileAttributesA(logPath.c_str(), FILE_ATTRIBUTE_NORMAL);
    for (const winui::ModalRequest &box : script.seen())
        EXPECT_EQ(box.text.rfind("Cannot create file \"" + logPath + "\". ", 0), 0u) << box.text;
    EXPECT_EQ(ReadBytes(logPath), "earlier run\r\n");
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

namespace {

// A protected value made on another machine: it reads as empty here.
std::string ForeignSecret() {
    return "dpapi:" + Base64Encode("protected on another machine");
}

// The secret keys of a task file, each holding a value this machine cannot
// open, as in a Tasks folder restored from another machine.
void MakeSecretsUnreadable(const std::string &taskFile) {
    for (const char *key : {"-s"})
        IniWriteString(taskFile, "Options", key, ForeignSecret());
    for (const char *key : {"password", "private_key_passwd"})
        IniWriteString(taskFile, "Network", key, ForeignSecret());
    IniWriteString(taskFile, "Phase2", "private_key2_passwd", ForeignSecret());
}

// A secret's bytes as output could show them: as they stand, as a dump's
// bytes, and in unspaced hex in either case.
std::vector<std::string> Shapes(const std::string &bytes) {
    const std::string hex = HexText(bytes, false);
    std::string spaced;
    for (size_t i = 0; i < hex.size(); i += 2)
        spaced += (i ? " " : "") + hex.substr(i, 2);
    return {bytes, spaced, hex, HexText(bytes, true)};
}

} // namespace

// A task file that yields no secret (each protected on another machine)
// beside the command and configuration files that hold them, run for real:
// the client prints the password and the key password (in its dumps, and in
// unspaced hex where it cannot parse a value); none of the secrets reaches
// the pane, the log file or a Save as of the Log View in any shape.
TEST_F(TaskRunTest, TaskFileWithoutSecretsStillKeepsTheClientsSecretsOut) {
    std::map<std::string, std::string> peers = ReadPeers(TASK_PEERS_DIR);
    ASSERT_FALSE(peers["port"].empty())
        << "no " TASK_PEERS_DIR "/peers.txt: start the peers with 'bash scripts/peers.sh start'";
    const std::string password = "unben\xfctzt";         // ANSI; the client reads it as UTF-8
    const std::string passwordUtf8 = "unben\xc3\xbctzt"; // written in hex: 756e62656ec3bc747a74
    const std::string keyPasswordUtf8 = "cl\xc3\xa9";    // the key's password, "cl\xe9" in ANSI
    const std::string cutHex = "756e62656ec3bc747a7";    // the password's hex, one digit short
    const struct {
        const char *name;
        bool damagedConf;  // the password's hex cut by a digit by hand: the client quotes it
        const char *shown; // a line the log must show
    } cases[] = {
        {"as saved", false, "SUCCESS"},
        {"configuration damaged by hand", true, "Line 6: failed to parse password '********'."},
    };
    int n = 4300;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string id = std::to_string(++n);
        TaskContext ctx;
        ctx.WorkDir = WorkDir;
        ctx.ProgramDir = winui::ProgramFolder();
        TaskRecord r = TlsTaskRecord(peers, id, c.name, password);
        ASSERT_EQ(SaveTask(r, ctx), 1);
        MakeSecretsUnreadable(TaskFilePath(WorkDir, id));
        const std::string confPath = ConfFilePath(WorkDir, id);
        if (c.damagedConf) {
            std::string conf = ReadBytes(confPath);
            const size_t at = conf.find(cutHex + "4\r\n");
            ASSERT_NE(at, std::string::npos) << conf;
            conf.erase(at + cutHex.size(), 1);
            WriteBytes(confPath, conf);
        }

        // Unmasked, the client's output holds the secrets.
        const std::string raw = RunCommandFile(CommandFilePath(WorkDir, id));
        ASSERT_NE(raw.find(Shapes(keyPasswordUtf8)[1]), std::string::npos) << raw.substr(0, 3000);
        ASSERT_NE(raw.find(c.damagedConf ? "'" + cutHex + "'" : Shapes(passwordUtf8)[1]),
                  std::string::npos)
            << raw.substr(0, 3000);

        winui::ListItem row = AddRow(id);
        Watch watch;
        Observe(Frame(row), watch);
        form->StartTask(row);
        WaitIdle(row);
        // The row stays selected: the Log View shows the log; save it.
        const std::string copyPath = WorkDir + id + " saved.log";
        script.answer([&](winui::ModalRequest &request) {
            request.dialog->fileName = copyPath;
            return IDOK;
        });
        form->sbSaveAs.click();

        const std::vector<std::string> log = LogLines(id);
        EXPECT_TRUE(Contains(log, c.shown));
        const std::string logText = ReadBytes(LogFilePath(WorkDir, id));
        EXPECT_NE(logText.find("** ** ** **"), std::string::npos) << "the dumps are there, masked";
        const std::map<std::string, std::string> texts = {
            {"pane", winui::JoinRows(watch.paneAtEnd)},
            {"log file", logText},
            {"Save as file", ReadBytes(copyPath)},
        };
        std::vector<std::string> hidden = {password, peers["secret"], "cl\xe9", cutHex};
        for (const std::string &bytes : {passwordUtf8, keyPasswordUtf8, peers["secret"]})
            for (const std::string &shape : Shapes(bytes))
                hidden.push_back(shape);
        for (const auto &text : texts) {
            EXPECT_GT(text.second.size(), 1000u) << text.first;
            for (const std::string &secret : hidden)
                EXPECT_EQ(text.second.find(secret), std::string::npos)
                    << secret << " in the " << text.first;
        }
        EXPECT_EQ(script.seen().size(), 1u) << "the save dialog, and no error";
        script.clear();
    }
}

// Reading the task file never keeps a run from starting: values that are
// not numbers and secrets that cannot be opened leave the run to the command
// file. The configuration file's password is masked in a line the child
// writes in two parts.
TEST_F(TaskRunTest, DamagedTaskFileStillRunsAndMasksTheClientsPassword) {
    TestEvent release;
    winui::ListItem row = ChildTask(
        "701", "Damaged", "out:password=[pe wait:" + release.Name() + " \"out:ap pass]\\r\\n\"");
    const std::string taskFile = TaskFilePath(WorkDir, "701");
    IniWriteString(taskFile, "Options", "-p", "port");
    IniWriteString(taskFile, "Options", "-r", "twice");
    IniWriteString(taskFile, "Phase1", "peapver", "one");
    IniWriteString(taskFile, "Phase1", "crypto_binding", "2x");
    MakeSecretsUnreadable(taskFile);
    WriteBytes(ConfFilePath(WorkDir, "701"), "network={\r\npassword=\"peap pass\"\r\n}\r\n");
    Watch watch;
    Observe(Frame(row), watch);
    form->StartTask(row);
    PumpMessagesUntil([&] { return Contains(watch.reports, "B:password=[pe"); });
    release.Set();
    WaitIdle(row);
    const std::vector<std::string> log = LogLines("701");
    ASSERT_FALSE(log.empty());
    ExpectRunLog(log, "Damaged", {"password=[********]"}, BannerTime(log[0], "Damaged"));
    EXPECT_TRUE(script.seen().empty());
}

} // namespace
