#include "uMain.h"

#include "SchedulerTestFixture.h"
#include "TaskTestDir.h"
#include "tempfolder.h"
#include "app.h"
#include "msgbox.h"
#include "uGlobal.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <thread>

namespace {

LRESULT SendCopyData(HWND to, const char *bytes, DWORD cbData, ULONG_PTR dwData = 0) {
    COPYDATASTRUCT data{};
    data.dwData = dwData;
    data.cbData = cbData;
    data.lpData = const_cast<char *>(bytes);
    return SendMessageA(to, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
}

// Handles messages until done() holds; false if it never does.
template <typename Done> bool PumpUntil(Done done) {
    for (int i = 0; i < 5000 && !done(); ++i) {
        winui::app().processMessages();
        Sleep(1);
    }
    return done();
}

// Handles messages for a while: for checks that something does not happen.
void PumpAWhile() {
    for (int i = 0; i < 50; ++i) {
        winui::app().processMessages();
        Sleep(1);
    }
}

TaskRow Row(const std::string &id, const std::string &scheName = "", int image = 0,
            const std::string &nextRunTime = "") {
    TaskRow row;
    row.ID = id;
    row.ScheName = scheName;
    row.ImageIndex = image;
    row.NextRunTime = nextRunTime;
    return row;
}

// The main window over a work folder of its own.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        WorkDir = dir.WorkDir();
        OptionsFileName = WorkDir + "Options.ini";
        form.reset(new TfrmMain());
    }
    void TearDown() override {
        form.reset();
        WorkDir.clear();
        OptionsFileName.clear();
    }

    TaskTestDir dir;
    std::unique_ptr<TfrmMain> form;
};

TEST_F(MainWindowTest, ReceiverKeepsTheTrimmedTextUpToItsZeroByte) {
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
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        form->ScheRunTaskID = "before";
        form->TimerScheRun.setEnabled(false);
        EXPECT_EQ(SendCopyData(form->hwnd(), c.bytes, c.cbData, c.dwData), 0);
        if (c.id) {
            EXPECT_EQ(form->ScheRunTaskID, c.id);
            EXPECT_TRUE(form->TimerScheRun.enabled());
        } else {
            EXPECT_EQ(form->ScheRunTaskID, "before");
            EXPECT_FALSE(form->TimerScheRun.enabled());
        }
    }
    // Nothing starts from the receiver itself: only the timer does.
    EXPECT_TRUE(form->StartedTasks.empty());
    form->TimerScheRun.setEnabled(false);
}

TEST_F(MainWindowTest, TimerStartsTheHandedOverTaskOnce) {
    form->TaskRows = {Row("12"), Row("012")};
    EXPECT_EQ(form->TimerScheRun.interval(), 1u);
    EXPECT_FALSE(form->TimerScheRun.enabled());
    SendCopyData(form->hwnd(), "\"012\"", 0); // nothing
    SendCopyData(form->hwnd(), " 012\r\n", 7);
    ASSERT_TRUE(PumpUntil([&] { return !form->TimerScheRun.enabled(); }));
    EXPECT_EQ(form->StartedTasks, std::vector<std::string>{"012"});
    EXPECT_EQ(form->TaskRows[0].ImageIndex, 0);
    EXPECT_EQ(form->TaskRows[1].ImageIndex, 1);
    EXPECT_EQ(form->ScheRunTaskID, "012"); // kept after the tick
    // One tick per hand-over.
    PumpAWhile();
    EXPECT_EQ(form->StartedTasks.size(), 1u);
}

TEST_F(MainWindowTest, SecondHandOverBeforeTheTickReplacesTheFirst) {
    form->TaskRows = {Row("111"), Row("222")};
    SendCopyData(form->hwnd(), "111", 4);
    SendCopyData(form->hwnd(), "222", 4);
    ASSERT_TRUE(PumpUntil([&] { return !form->TimerScheRun.enabled(); }));
    EXPECT_EQ(form->StartedTasks, std::vector<std::string>{"222"});
    EXPECT_EQ(form->TaskRows[0].ImageIndex, 0);
}

// A hand-over from another thread while a real message box is open: the
// sender is released and the task starts while the box stays open.
struct BoxWatch {
    HWND form = nullptr;
    const std::vector<std::string> *started = nullptr;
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
    bool started = !watch->started->empty();
    if (started || ++watch->ticks > 500) {
        watch->startedWithBoxOpen = started && IsWindow(box);
        KillTimer(nullptr, id);
        PostMessageA(box, WM_COMMAND, IDOK, 0);
    }
}

TEST_F(MainWindowTest, HandOverWhileABoxIsOpenStartsTheTask) {
    form->TaskRows = {Row("12345")};
    BoxWatch boxWatch;
    watch = &boxWatch;
    watch->form = form->hwnd();
    watch->started = &form->StartedTasks;
    UINT_PTR timer = SetTimer(nullptr, 0, 10, WatchBox);
    winui::ShowInformation("A box that stays open"); // the real box
    KillTimer(nullptr, timer);
    if (watch->sender.joinable())
        watch->sender.join();
    watch = nullptr;
    EXPECT_TRUE(boxWatch.senderReturned);
    EXPECT_TRUE(boxWatch.startedWithBoxOpen);
    EXPECT_EQ(form->StartedTasks, std::vector<std::string>{"12345"});
}

TEST_F(MainWindowTest, WindowAsASecondCopyFindsIt) {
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

TEST_F(MainWindowTest, FormCreateReadsTheStartUpMinimiseOption) {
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

// RunScheduledTask against Wine's Task Scheduler for the rows' jobs.
class ScheduledStartTest : public SchedulerTest {
protected:
    void SetUp() override {
        SchedulerTest::SetUp();
        WorkDir = dir.WorkDir();
        OptionsFileName = WorkDir + "Options.ini";
        dmJclTaskSche = dm.get();
        form.reset(new TfrmMain());
    }
    void TearDown() override {
        form.reset();
        dmJclTaskSche = nullptr;
        WorkDir.clear();
        OptionsFileName.clear();
        SchedulerTest::TearDown();
    }

    TaskTestDir dir;
    std::unique_ptr<TfrmMain> form;
};

TEST_F(ScheduledStartTest, StartsTheFirstIdleRowWithExactlyThatId) {
    std::string withJob = NewTaskId(), jobGone = NewTaskId();
    MakeJob(JobNameOf(withJob), {TimeTrigger(TASK_TIME_TRIGGER_ONCE, 2031, 3, 4, 5, 6)});
    const std::vector<TaskRow> rows = {
        Row("12"),
        Row("012"),
        Row("12"),
        Row("a7"),
        Row(withJob, JobNameOf(withJob), 0, "old"),
        Row(jobGone, JobNameOf(jobGone), 1, "old"),
        Row("77", "", 1, "kept"),
    };
    const std::string next = "3/4/2031 5:06:00 AM";
    const struct {
        std::string id;
        std::vector<std::string> started;
        std::vector<int> images;
        std::vector<std::string> nextRunTimes;
    } cases[] = {
        {"12", {"12"}, {1, 0, 0, 0, 0, 1, 1}, {"", "", "", "", "old", "old", "kept"}},
        {"012", {"012"}, {0, 1, 0, 0, 0, 1, 1}, {"", "", "", "", "old", "old", "kept"}},
        // Exact: case, prefixes and blanks count.
        {"A7", {}, {0, 0, 0, 0, 0, 1, 1}, {"", "", "", "", "old", "old", "kept"}},
        {"1", {}, {0, 0, 0, 0, 0, 1, 1}, {"", "", "", "", "old", "old", "kept"}},
        {"12 ", {}, {0, 0, 0, 0, 0, 1, 1}, {"", "", "", "", "old", "old", "kept"}},
        // A row with a job gets its next run time again.
        {withJob, {withJob}, {0, 0, 0, 0, 1, 1, 1}, {"", "", "", "", next, "old", "kept"}},
        // A running row starts no second run; a job that is gone reads
        // empty.
        {jobGone, {}, {0, 0, 0, 0, 0, 1, 1}, {"", "", "", "", "old", "", "kept"}},
        {"77", {}, {0, 0, 0, 0, 0, 1, 1}, {"", "", "", "", "old", "old", "kept"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        form->TaskRows = rows;
        form->StartedTasks.clear();
        form->RunScheduledTask(c.id);
        EXPECT_EQ(form->StartedTasks, c.started);
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(form->TaskRows[i].ImageIndex, c.images[i]) << "row " << i;
            EXPECT_EQ(form->TaskRows[i].NextRunTime, c.nextRunTimes[i]) << "row " << i;
        }
    }
    EXPECT_TRUE(script.seen().empty());
}

} // namespace
