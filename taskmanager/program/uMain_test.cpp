// The hand-over receiver and the scheduled start, against real task rows.
#include "taskmanager/program/uMain.h"

#include "taskmanager/program/MainWindowTestFixture.h"
#include "taskmanager/program/uFrameTaskLog.h"
#include "taskmanager/taskfiles/uTaskRecord.h"
#include "winui/msgbox.h"
#include "winui/textconv.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <thread>

namespace {

// Handles messages for a while: for checks that something does not happen.
void PumpAWhile() {
    for (int i = 0; i < 50; ++i) {
        winui::app().processMessages();
        Sleep(1);
    }
}

// The main window with rows of tasks run by hand, in this order.
class HandOverTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        Open();
    }
    void AddRows(const std::vector<std::string> &ids) {
        for (const std::string &id : ids) {
            WriteTask(dir.WorkDir(), id, {{"Name", "task " + id}});
            WriteLastingCommandFile(dir.WorkDir(), id);
            form->LoadTaskItem(id, winui::ListItem());
        }
    }
    std::vector<int> Images() {
        std::vector<int> images;
        for (int i = 0; i < form->lvTask.count(); ++i)
            images.push_back(Row(i).imageIndex());
        return images;
    }
    // Whether each row's run began: a row has its frame from the start of
    // its run, which keeps the start's time (the child waits to be stopped).
    std::vector<bool> Started() {
        std::vector<bool> started;
        for (int i = 0; i < form->lvTask.count(); ++i) {
            auto *frame = static_cast<TFrameTaskLog *>(Row(i).data());
            started.push_back(frame && !frame->StartTime.empty());
        }
        return started;
    }
    // The runs of the task so far: one Started banner each in its log.
    int Runs(const std::string &id) {
        const std::string log = ReadBytes(LogFilePath(dir.WorkDir(), id));
        int runs = 0;
        for (size_t at = log.find("] Started"); at != std::string::npos;
             at = log.find("] Started", at + 1))
            ++runs;
        return runs;
    }
};

TEST_F(HandOverTest, ReceiverKeepsTheTrimmedTextUpToItsZeroByte) {
    const struct {
        const char *name;
        const char *bytes; // nullptr: no data
        DWORD cbData;
        const char *id; // nullptr: nothing taken
        ULONG_PTR dwData;
    } cases[] = {
        {"ID and its zero byte", "12345\0", 6, "12345", 0},
        {"no zero byte within cbData", "12345", 5, "12345", 0},
        {"cbData ends before the zero byte", "123456\0", 3, "123", 0},
        {"nothing after the zero byte is read", "12\00034\0", 6, "12", 0},
        {"leading zero kept", "012\0", 4, "012", 0},
        {"blanks and control characters trimmed", " \t\r\n12345\x01\x1f \0", 13, "12345", 0},
        {"inner blank kept", " 12 34 \0", 8, "12 34", 0},
        {"8-bit characters kept", "\3511\0", 3, "\3511", 0},
        {"dwData not examined", "12345\0", 6, "12345", 7},
        {"cbData 0", "12345\0", 0, nullptr, 0},
        {"no data", nullptr, 6, nullptr, 0},
        {"empty text", "\0", 1, nullptr, 0},
        {"empty after trimming", " \t\r\n\0", 5, nullptr, 0},
    };
    AddRows({"12345"});
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        form->ScheRunTaskIDs = {"before"};
        form->TimerScheRun.setEnabled(false);
        EXPECT_EQ(SendCopyData(form->hwnd(), c.bytes, c.cbData, c.dwData), 0);
        if (c.id) {
            EXPECT_EQ(form->ScheRunTaskIDs, std::deque<std::string>({"before", c.id}));
            EXPECT_TRUE(form->TimerScheRun.enabled());
        } else {
            EXPECT_EQ(form->ScheRunTaskIDs, std::deque<std::string>({"before"}));
            EXPECT_FALSE(form->TimerScheRun.enabled());
        }
    }
    form->ScheRunTaskIDs.clear();
    // Nothing starts from the receiver itself: only the timer does.
    EXPECT_EQ(Images(), std::vector<int>({0}));
    form->TimerScheRun.setEnabled(false);
}

TEST_F(HandOverTest, TimerStartsTheHandedOverTaskOnce) {
    AddRows({"12", "012"});
    EXPECT_EQ(form->TimerScheRun.interval(), 1u);
    EXPECT_FALSE(form->TimerScheRun.enabled());
    SendCopyData(form->hwnd(), "\"012\"", 0); // nothing
    SendCopyData(form->hwnd(), " 012\r\n", 7);
    ASSERT_TRUE(PumpUntil([&] { return !form->TimerScheRun.enabled(); }));
    EXPECT_EQ(Started(), std::vector<bool>({false, true}));
    EXPECT_TRUE(form->ScheRunTaskIDs.empty()); // served
    // One tick per hand-over: with the row idle again nothing starts it.
    if (Row(1).imageIndex() == 1)
        form->StopTask(Row(1));
    ASSERT_TRUE(PumpUntil([&] { return !form->AnyTaskRunning(); }));
    PumpAWhile();
    EXPECT_EQ(Images(), std::vector<int>({0, 0}));
    EXPECT_EQ(Runs("012"), 1);
    EXPECT_EQ(Runs("12"), 0);
}

// Jobs due in the same minute hand over before a tick: each is served, one a
// tick in the order received, and an ID whose row already runs by then
// starts no second run.
TEST_F(HandOverTest, HandOversBeforeTheTickAreAllServedInOrder) {
    AddRows({"111", "222", "333"});
    for (const char *id : {"222", "111", "222", "333"})
        SendCopyData(form->hwnd(), id, 4);
    EXPECT_EQ(form->ScheRunTaskIDs, std::deque<std::string>({"222", "111", "222", "333"}));
    const std::vector<bool> startedAfterTick[] = {
        {false, true, false}, {true, true, false}, {true, true, false}, {true, true, true}};
    for (const std::vector<bool> &started : startedAfterTick) {
        EXPECT_TRUE(form->TimerScheRun.enabled());
        form->TimerScheRunTimer();
        EXPECT_EQ(Started(), started);
    }
    EXPECT_TRUE(form->ScheRunTaskIDs.empty());
    EXPECT_FALSE(form->TimerScheRun.enabled());
    for (const char *id : {"111", "222", "333"})
        form->StopTask(RowOf(id));
    ASSERT_TRUE(PumpUntil([&] { return !form->AnyTaskRunning(); }));
    EXPECT_EQ(Runs("111"), 1);
    EXPECT_EQ(Runs("222"), 1);
    EXPECT_EQ(Runs("333"), 1);
}

// A hand-over from another thread while a real message box is open: the
// sender is released and the task starts while the box stays open.
struct BoxWatch {
    HWND form = nullptr;
    winui::ListItem row;
    std::thread sender;
    std::atomic<bool> senderReturned{false};
    bool startedWithBoxOpen = false;
    int ticks = 0;
};
BoxWatch *watch;

BOOL CALLBACK FindBox(HWND hwnd, LPARAM lp) {
    char cls[16] = {};
    GetClassNameA(hwnd, cls, sizeof cls);
    if (lstrcmpA(cls, "#32770") == 0 && IsWindowVisible(hwnd)) {
        *reinterpret_cast<HWND *>(lp) = hwnd;
        return FALSE;
    }
    return TRUE;
}

void SendFromThread(HWND to) {
    SendCopyData(to, "12345", 6);
    watch->senderReturned = true;
}

void CALLBACK WatchBox(HWND, UINT, UINT_PTR id, DWORD) {
    HWND box = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindBox, reinterpret_cast<LPARAM>(&box));
    if (!box)
        return;
    if (!watch->sender.joinable()) {
        watch->sender = std::thread(SendFromThread, watch->form);
        return;
    }
    // The row has its frame from the start of its run, which keeps the
    // start's time (the child waits to be stopped).
    auto *frame = static_cast<TFrameTaskLog *>(watch->row.data());
    bool started = frame && !frame->StartTime.empty();
    if (started || ++watch->ticks > 500) {
        watch->startedWithBoxOpen = started && IsWindow(box);
        KillTimer(nullptr, id);
        PostMessageA(box, WM_COMMAND, IDOK, 0);
    }
}

TEST_F(HandOverTest, HandOverWhileABoxIsOpenStartsTheTask) {
    AddRows({"12345"});
    BoxWatch boxWatch;
    watch = &boxWatch;
    watch->form = form->hwnd();
    watch->row = Row(0);
    UINT_PTR timer = SetTimer(nullptr, 0, 10, WatchBox);
    winui::SetModalHook(nullptr);
    winui::ShowInformation("A box that stays open"); // the real box
    KillTimer(nullptr, timer);
    if (watch->sender.joinable())
        watch->sender.join();
    watch = nullptr;
    EXPECT_TRUE(boxWatch.senderReturned);
    EXPECT_TRUE(boxWatch.startedWithBoxOpen);
}

TEST_F(HandOverTest, WindowAsASecondCopyFindsIt) {
    char cls[64] = {};
    GetClassNameA(form->hwnd(), cls, sizeof cls);
    EXPECT_STREQ(cls, "TfrmMain");
    EXPECT_EQ(form->caption(), "Kestrovane");
    EXPECT_EQ(FindWindowA("TfrmMain", "Kestrovane"), form->hwnd());
    EXPECT_TRUE(form->visible());

    RECT r{};
    GetWindowRect(form->hwnd(), &r);
    EXPECT_EQ(r.right - r.left, 806);
    EXPECT_EQ(r.bottom - r.top, 480);
    RECT area{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    EXPECT_LE(std::abs((r.left + r.right) - (area.left + area.right)), 1);
    EXPECT_LE(std::abs((r.top + r.bottom) - (area.top + area.bottom)), 1);

    LOGFONTA font{};
    GetObjectA(form->font(), sizeof font, &font);
    EXPECT_STREQ(font.lfFaceName, "Tahoma");
    HDC dc = GetDC(nullptr);
    EXPECT_EQ(font.lfHeight, -MulDiv(8, GetDeviceCaps(dc, LOGPIXELSY), 72));
    ReleaseDC(nullptr, dc);
}

TEST_F(HandOverTest, FormCreateReadsTheStartUpMinimiseOption) {
    const struct {
        const char *value;
        int read;
    } cases[] = {{"1", 1}, {"2", 2}, {"1abc", 0}, {"x", 0}};
    for (const auto &c : cases) {
        WriteBytes(OptionsFileName, std::string("[General]\r\nMinimize=") + c.value + "\r\n");
        TfrmMain other;
        EXPECT_EQ(other.MinimizeOnStart, c.read) << c.value;
    }
    EXPECT_EQ(form->MinimizeOnStart, 0); // no Options.ini
}

// Jobs of many tasks due at once: thirty copies hand over among two hundred
// scheduled tasks. Every run is served and each served row's Next Run is
// read afresh, but a hand-over does not open every job for it: a tick costs
// less than one refresh of the job list. A thread meanwhile measures how long
// a message sent to the window waits.
TEST_F(HandOverTest, ABurstOfHandOversAmongManyJobsIsServedWhileTheWindowAnswers) {
    const int Jobs = 200, HandOvers = 30;
    const TASK_TRIGGER once = TimeTrigger(TASK_TIME_TRIGGER_ONCE, 2031, 3, 4, 5, 6);
    std::vector<std::string> ids;
    for (int i = 0; i < Jobs; ++i)
        ids.push_back(ScheduledTask("task " + std::to_string(i), {once}));
    // Without command files each run ends at once, with its banners logged.
    form.reset();
    Open();
    ASSERT_EQ(form->lvTask.count(), Jobs);
    for (int i = 0; i < Jobs; ++i)
        Row(i).setSubItem(colNextRunTime, "old");
    DWORD refresh = GetTickCount();
    dm->RefreshJobs();
    refresh = GetTickCount() - refresh;

    std::vector<DWORD> ticks;
    auto tick = form->TimerScheRun.onTimer;
    form->TimerScheRun.onTimer = [&] {
        const DWORD begun = GetTickCount();
        tick();
        ticks.push_back(GetTickCount() - begun);
    };
    std::atomic<bool> serving{true}, proberDone{false};
    DWORD longestWait = 0;
    const HWND window = form->hwnd();
    std::thread prober([&] {
        while (serving) {
            const DWORD sent = GetTickCount();
            DWORD_PTR result = 0;
            SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &result);
            longestWait = std::max(longestWait, GetTickCount() - sent);
            Sleep(5);
        }
        proberDone = true;
    });
    const DWORD start = GetTickCount();
    for (int i = 0; i < HandOvers; ++i)
        SendCopyData(window, ids[i * 6].c_str(), static_cast<DWORD>(ids[i * 6].size() + 1));
    const bool served = PumpUntil([&] {
        if (form->TimerScheRun.enabled() || form->AnyTaskRunning())
            return false;
        for (int i = 0; i < HandOvers; ++i)
            if (RowOf(ids[i * 6]).subItem(colNextRunTime) == "old")
                return false;
        return true;
    });
    const DWORD took = GetTickCount() - start;
    serving = false;
    // Answered until the prober is done: it may be waiting for the window.
    PumpUntil([&] { return proberDone.load(); });
    prober.join();
    ASSERT_TRUE(served);
    for (int i = 0; i < Jobs; ++i) {
        const bool handedOver = i % 6 == 0 && i / 6 < HandOvers;
        SCOPED_TRACE(ids[i]);
        EXPECT_EQ(Runs(ids[i]), handedOver ? 1 : 0);
        EXPECT_EQ(RowOf(ids[i]).subItem(colNextRunTime),
                  handedOver ? "3/4/2031 5:06:00 AM" : "old");
    }
    ASSERT_EQ(ticks.size(), static_cast<size_t>(HandOvers));
    std::sort(ticks.begin(), ticks.end());
    const DWORD medianTick = ticks[HandOvers / 2];
    std::printf("%d hand-overs among %d jobs: served in %lu ms; a tick %lu ms (median), %lu ms "
                "(longest); one refresh of the job list %lu ms; longest wait of a message sent "
                "to the window %lu ms\n",
                HandOvers, Jobs, took, medianTick, ticks.back(), refresh, longestWait);
    EXPECT_LT(medianTick, refresh);
}

// RunScheduledTask against Wine's Task Scheduler for the rows' jobs.
TEST_F(MainWindowTest, StartsTheFirstIdleRowWithExactlyThatId) {
    Open();
    std::string withJob = NewTaskId(), jobGone = NewTaskId();
    MakeJob(JobNameOf(withJob), {TimeTrigger(TASK_TIME_TRIGGER_ONCE, 2031, 3, 4, 5, 6)});
    MakeJob(JobNameOf(jobGone), {TimeTrigger(TASK_TIME_TRIGGER_ONCE, 2031, 3, 4, 5, 6)});
    const std::vector<std::string> ids = {"12", "012", "12", "a7", withJob, jobGone, "77"};
    for (const std::string &id : ids) {
        bool scheduled = id == withJob || id == jobGone;
        WriteTask(dir.WorkDir(), id,
                  {{"Name", id}, {"ScheName", scheduled ? JobNameOf(id) : std::string()}});
        form->LoadTaskItem(id, winui::ListItem());
    }
    // The job goes after the row was loaded: the row still names it.
    ASSERT_EQ(Row(5).subItem(colScheName), JobNameOf(jobGone));
    dm->TaskSchedule->Scheduler()->Delete(winui::AnsiToWide(JobNameOf(jobGone)).c_str());

    const std::vector<int> images = {0, 0, 0, 0, 0, 1, 1};
    const std::vector<std::string> nextRunTimes = {"", "", "", "", "old", "old", "kept"};
    const std::string next = "3/4/2031 5:06:00 AM";
    const struct {
        std::string id;
        std::vector<int> images;
        std::vector<std::string> nextRunTimes;
    } cases[] = {
        {"12", {1, 0, 0, 0, 0, 1, 1}, {"", "", "", "", "old", "old", "kept"}},
        {"012", {0, 1, 0, 0, 0, 1, 1}, {"", "", "", "", "old", "old", "kept"}},
        // Exact: case, prefixes and blanks count.
        {"A7", {0, 0, 0, 0, 0, 1, 1}, {"", "", "", "", "old", "old", "kept"}},
        {"1", {0, 0, 0, 0, 0, 1, 1}, {"", "", "", "", "old", "old", "kept"}},
        {"12 ", {0, 0, 0, 0, 0, 1, 1}, {"", "", "", "", "old", "old", "kept"}},
        // A row with a job gets its next run time again.
        {withJob, {0, 0, 0, 0, 1, 1, 1}, {"", "", "", "", next, "old", "kept"}},
        // A running row starts no second run; a job that is gone reads
        // empty.
        {jobGone, {0, 0, 0, 0, 0, 1, 1}, {"", "", "", "", "old", "", "kept"}},
        {"77", {0, 0, 0, 0, 0, 1, 1}, {"", "", "", "", "old", "old", "kept"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        for (size_t i = 0; i < ids.size(); ++i) {
            Row(static_cast<int>(i)).setImageIndex(images[i]);
            Row(static_cast<int>(i)).setSubItem(colNextRunTime, nextRunTimes[i]);
        }
        form->RunScheduledTask(c.id);
        for (size_t i = 0; i < ids.size(); ++i) {
            EXPECT_EQ(Row(static_cast<int>(i)).imageIndex(), c.images[i]) << "row " << i;
            EXPECT_EQ(Row(static_cast<int>(i)).subItem(colNextRunTime), c.nextRunTimes[i])
                << "row " << i;
        }
    }
    EXPECT_TRUE(script.seen().empty());
}

TEST_F(MainWindowTest, HandedOverStartLeavesRunOffAndStopOnForTheSelectedRow) {
    WriteTask(dir.WorkDir(), "12345", {{"Name", "lab"}});
    Open();
    ASSERT_EQ(form->lvTask.selected(), Row(0));
    EXPECT_TRUE(form->acRun.enabled());
    form->RunScheduledTask("12345");
    EXPECT_EQ(Row(0).imageIndex(), 1);
    EXPECT_FALSE(form->acRun.enabled());
    EXPECT_TRUE(form->acStop.enabled());
}

} // namespace
