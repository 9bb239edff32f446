#include "taskmanager/program/Kestrovane.h"
#include "taskmanager/program/ProgramProcess.h"
#include "taskmanager/program/uFrameTaskLog.h"
#include "taskmanager/program/uGlobal.h"
#include "taskmanager/program/uMain.h"
#include "taskmanager/program/uSplash.h"
#include "taskmanager/scheduler/jclTaskSche.h"
#include "taskmanager/taskfiles/TaskTestDir.h"
#include "taskmanager/taskfiles/uTaskRecord.h"
#include "testsupport/modal_script.h"
#include "testsupport/tempfolder.h"
#include "winui/app.h"
#include "winui/system.h"
#include "winui/windowtext.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <deque>
#include <memory>
#include <vector>

namespace {

std::string ExeTitle() {
    char path[MAX_PATH];
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    return winui::TitleFromExePath(path);
}

// What the main window showed when the timer closed it.
struct MainWindowSeen {
    bool shown = false;
    std::string className;
    std::string caption;
    bool moduleCreated = false;
    bool moduleAtDestroy = false;
    bool splashShown = false; // up while the main window was
} seen;

void CALLBACK CloseMainWindow(HWND, UINT, UINT_PTR id, DWORD) {
    if (!frmMain)
        return;
    KillTimer(nullptr, id);
    seen.shown = frmMain->visible();
    char cls[64] = {};
    GetClassNameA(frmMain->hwnd(), cls, sizeof cls);
    seen.className = cls;
    seen.caption = frmMain->caption();
    seen.moduleCreated = dmJclTaskSche != nullptr;
    seen.splashShown = frmSplash && IsWindowVisible(frmSplash->hwnd());
    frmMain->addMessageHandler(WM_DESTROY, [](WPARAM, LPARAM, LRESULT &) {
        seen.moduleAtDestroy = dmJclTaskSche != nullptr;
        return false;
    });
    frmMain->close();
}

// The start-up over a common application data folder of its own; the
// scheduler module is the real one over Wine's Task Scheduler.
class StartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        seen = MainWindowSeen();
        CmdParam = "unset";
        WorkDir.clear();
        OptionsFileName.clear();
        SplashOption = -1;
    }
    void TearDown() override {
        WorkDir.clear();
        OptionsFileName.clear();
    }

    std::string appData() const { return base.WorkDir().substr(0, base.WorkDir().size() - 1); }
    std::string workFolder() const { return appData() + "\\Kestrovane"; }

    int start(const std::string &commandLine, const std::string &commonAppData) {
        UINT_PTR timer = SetTimer(nullptr, 0, 20, CloseMainWindow);
        int code = KestrovaneMain(commandLine, {commonAppData});
        KillTimer(nullptr, timer);
        return code;
    }
    int start(const std::string &commandLine) { return start(commandLine, appData()); }

    TaskTestDir base;
    winui::ModalScript script;
};

TEST_F(StartupTest, FirstStartFormsTheWorkFolderAndRunsTheWindow) {
    EXPECT_EQ(start("\"C:\\Program Files\\Kestrovane\\Kestrovane.exe\""), 0);
    EXPECT_TRUE(script.seen().empty()) << script.seen().at(0).text;
    EXPECT_EQ(CmdParam, "");
    EXPECT_EQ(WorkDir, workFolder() + "\\");
    EXPECT_TRUE(FolderExists(workFolder() + "\\Tasks"));
    EXPECT_TRUE(FolderExists(workFolder() + "\\Log"));
    EXPECT_EQ(OptionsFileName, WorkDir + "Options.ini");
    EXPECT_EQ(SplashOption, 0);
    EXPECT_TRUE(seen.shown);
    EXPECT_EQ(seen.className, "TfrmMain");
    EXPECT_EQ(seen.caption, "Kestrovane");
    // The scheduler module is there before the window and still there
    // when the window goes.
    EXPECT_TRUE(seen.moduleCreated);
    EXPECT_TRUE(seen.moduleAtDestroy);
    EXPECT_EQ(frmMain, nullptr);
    EXPECT_EQ(dmJclTaskSche, nullptr);

    // A later start finds its folders and leaves what is in them.
    WriteBytes(workFolder() + "\\Tasks\\1.txt", "kept");
    seen = MainWindowSeen();
    EXPECT_EQ(start("Kestrovane.exe"), 0);
    EXPECT_TRUE(script.seen().empty());
    EXPECT_TRUE(seen.shown);
    EXPECT_EQ(ReadBytes(workFolder() + "\\Tasks\\1.txt"), "kept");
}

TEST_F(StartupTest, SplashOptionIsReadAsAnIntegerAndOnlyOneShowsTheSplash) {
    const struct {
        const char *value;
        int read;
        bool shown;
    } cases[] = {
        {"1", 1, true}, {"0", 0, false}, {"2", 2, false}, {"1abc", 0, false}, {"x", 0, false}};
    CreateDirectoryA(workFolder().c_str(), nullptr);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        WriteBytes(workFolder() + "\\Options.ini",
                   std::string("[General]\r\nSplash=") + c.value + "\r\n");
        seen = MainWindowSeen();
        EXPECT_EQ(start("Kestrovane.exe"), 0);
        EXPECT_EQ(SplashOption, c.read);
        EXPECT_TRUE(seen.shown);
        EXPECT_EQ(seen.splashShown, c.shown);
        // It outlives the main window and goes by its own timer.
        for (int i = 0; i < 400 && frmSplash; ++i) {
            winui::app().processMessages();
            Sleep(25);
        }
        EXPECT_EQ(frmSplash, nullptr);
        EXPECT_EQ(FindWindowA("TfrmSplash", nullptr), nullptr);
    }
    EXPECT_TRUE(script.seen().empty());
}

// Works from the given folder and takes away the Tasks and Log folders
// that a start makes at the root of its drive.
class DriveRootStart {
public:
    explicit DriveRootStart(const std::string &folder) : root_(folder.substr(0, 3)) {
        GetCurrentDirectoryA(MAX_PATH, before_);
        SetCurrentDirectoryA(folder.c_str());
        hadTasks_ = FolderExists(root_ + "Tasks");
        hadLog_ = FolderExists(root_ + "Log");
    }
    ~DriveRootStart() {
        SetCurrentDirectoryA(before_);
        if (!hadTasks_)
            RemoveDirectoryA((root_ + "Tasks").c_str());
        if (!hadLog_)
            RemoveDirectoryA((root_ + "Log").c_str());
    }
    const std::string &root() const { return root_; }

private:
    std::string root_;
    char before_[MAX_PATH] = {};
    bool hadTasks_ = false;
    bool hadLog_ = false;
};

TEST_F(StartupTest, WorkFolderThatCannotBeCreatedFallsBackToTheDriveRoot) {
    DriveRootStart drive(base.WorkDir());
    const struct {
        const char *name;
        std::string commonAppData;
        bool fileInTheWay;
    } cases[] = {
        {"missing parent folder", appData() + "\\no such folder", false},
        {"a file named Kestrovane", appData(), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.fileInTheWay)
            WriteBytes(workFolder(), "not a folder");
        script.clear();
        seen = MainWindowSeen();
        EXPECT_EQ(start("Kestrovane.exe", c.commonAppData), 0);
        ASSERT_EQ(script.seen().size(), 1u);
        EXPECT_EQ(script.seen()[0].text,
                  "Create work directory(" + c.commonAppData + "\\Kestrovane) failed!");
        EXPECT_EQ(script.seen()[0].caption, ExeTitle());
        EXPECT_EQ(script.seen()[0].icon, winui::BoxIcon::None);
        EXPECT_EQ(WorkDir, "\\");
        EXPECT_EQ(OptionsFileName, "\\Options.ini");
        EXPECT_TRUE(FolderExists(drive.root() + "Tasks"));
        EXPECT_TRUE(FolderExists(drive.root() + "Log"));
        EXPECT_TRUE(seen.shown);
    }
}

// What the running copy's window received, seen before its own handler.
struct Received {
    int count = 0;
    WPARAM wParam = 1;
    ULONG_PTR dwData = 1;
    DWORD cbData = 0;
    std::string bytes;
    WNDPROC formProc = nullptr;
} received;

LRESULT CALLBACK RecordCopyData(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_COPYDATA) {
        const COPYDATASTRUCT *data = reinterpret_cast<const COPYDATASTRUCT *>(lp);
        ++received.count;
        received.wParam = wp;
        received.dwData = data->dwData;
        received.cbData = data->cbData;
        received.bytes.assign(static_cast<const char *>(data->lpData), data->cbData);
    }
    return CallWindowProcA(received.formProc, hwnd, msg, wp, lp);
}

// A running copy: the real main window, here in the test program.
class RunningCopyTest : public StartupTest {
protected:
    void SetUp() override {
        StartupTest::SetUp();
        WorkDir = firstWork.WorkDir();
        OptionsFileName = WorkDir + "Options.ini";
        first = std::make_unique<TfrmMain>();
        first->hide();
        received = Received();
        received.formProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(
            first->hwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RecordCopyData)));
    }
    void TearDown() override {
        SetWindowLongPtrA(first->hwnd(), GWLP_WNDPROC,
                          reinterpret_cast<LONG_PTR>(received.formProc));
        first.reset();
        StartupTest::TearDown();
    }

    // A row of a task run by hand, as the list shows it.
    void AddRow(const std::string &id) {
        WriteBytes(TaskFilePath(WorkDir, id), "[Task]\r\nName=task\r\n");
        // A started task stays running until it is stopped.
        WriteBytes(CommandFilePath(WorkDir, id),
                   "@\"" + winui::ProgramFolder() + "run_child.exe\" hang");
        first->LoadTaskItem(id, winui::ListItem());
    }

    TaskTestDir firstWork;
    std::unique_ptr<TfrmMain> first;
};

TEST_F(RunningCopyTest, ParameterIsHandedOverAndNothingElseHappens) {
    AddRow("12345");
    std::string workDirBefore = WorkDir;
    // Blanks inside the quotes travel with the ID; the receiver trims them.
    EXPECT_EQ(start("Kestrovane.exe \" 12345 \" 678"), 0);
    EXPECT_EQ(CmdParam, " 12345 ");
    EXPECT_EQ(received.count, 1);
    EXPECT_EQ(received.wParam, 0u);
    EXPECT_EQ(received.dwData, 0u);
    EXPECT_EQ(received.cbData, 8u);
    EXPECT_EQ(received.bytes, std::string(" 12345 \0", 8));
    EXPECT_EQ(first->ScheRunTaskIDs, std::deque<std::string>({"12345"}));
    EXPECT_TRUE(first->TimerScheRun.enabled());

    // No box, no window, no work folder, no settings of its own.
    EXPECT_TRUE(script.seen().empty());
    EXPECT_FALSE(seen.shown);
    EXPECT_FALSE(FolderExists(workFolder()));
    EXPECT_EQ(WorkDir, workDirBefore);
    EXPECT_EQ(SplashOption, -1);
    EXPECT_FALSE(first->visible());

    for (int i = 0; i < 5000 && first->TimerScheRun.enabled(); ++i) {
        winui::app().processMessages();
        Sleep(1);
    }
    // The task's run began and goes on (its child waits to be stopped): the
    // row has its frame, which keeps the start's time.
    EXPECT_EQ(first->lvTask.item(0).imageIndex(), 1);
    auto *frame = static_cast<TFrameTaskLog *>(first->lvTask.item(0).data());
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(frame->StartTime.empty());
}

TEST_F(RunningCopyTest, NoParameterShowsThatTheProgramRuns) {
    const char *commandLines[] = {"Kestrovane.exe", "\"C:\\a b\\Kestrovane.exe\"  ",
                                  "Kestrovane.exe \"\""};
    for (const char *commandLine : commandLines) {
        SCOPED_TRACE(commandLine);
        script.clear();
        EXPECT_EQ(start(commandLine), 0);
        ASSERT_EQ(script.seen().size(), 1u);
        EXPECT_EQ(script.seen()[0].text, "The program is running?");
        EXPECT_EQ(script.seen()[0].caption, "Information");
        EXPECT_EQ(script.seen()[0].icon, winui::BoxIcon::Information);
        EXPECT_EQ(script.seen()[0].buttons, winui::BoxButtons::Ok);
    }
    // The running copy is neither shown nor told anything.
    EXPECT_FALSE(first->visible());
    EXPECT_EQ(received.count, 0);
    EXPECT_FALSE(seen.shown);
    EXPECT_FALSE(FolderExists(workFolder()));
    EXPECT_EQ(SplashOption, -1);
}

// The second copy as a real Kestrovane.exe process of its own.
TEST_F(RunningCopyTest, RealSecondCopyHandsOverTheId) {
    RealWorkFolder realWork;
    ASSERT_FALSE(FolderExists(realWork.path()));
    AddRow("12345");
    ProgramProcess second;
    ASSERT_TRUE(second.start("12345"));
    EXPECT_EQ(second.waitExit(), 0u);
    EXPECT_EQ(received.count, 1);
    EXPECT_EQ(received.cbData, 6u);
    EXPECT_EQ(received.bytes, std::string("12345\0", 6));
    EXPECT_EQ(first->ScheRunTaskIDs, std::deque<std::string>({"12345"}));
    EXPECT_FALSE(FolderExists(realWork.path()));
    for (int i = 0; i < 5000 && first->TimerScheRun.enabled(); ++i) {
        winui::app().processMessages();
        Sleep(1);
    }
    // The task's run began and goes on (its child waits to be stopped): the
    // row has its frame, which keeps the start's time.
    EXPECT_EQ(first->lvTask.item(0).imageIndex(), 1);
    auto *frame = static_cast<TFrameTaskLog *>(first->lvTask.item(0).data());
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(frame->StartTime.empty());
}

// The Task Scheduler starts every job due in the same minute at once: ten
// second copies hand over within moments of each other, and each task runs
// once, to its Finished banner.
TEST_F(RunningCopyTest, TenSecondCopiesAtOnceRunEveryTask) {
    std::vector<std::string> ids;
    for (int i = 1; i <= 10; ++i) {
        const std::string id = "5" + std::to_string(i);
        ids.push_back(id);
        WriteBytes(TaskFilePath(WorkDir, id), "[Task]\r\nName=task " + id + "\r\n");
        WriteBytes(CommandFilePath(WorkDir, id), "@echo done " + id);
        first->LoadTaskItem(id, winui::ListItem());
    }
    // All started before any is waited for, so that their hand-overs meet.
    std::vector<std::unique_ptr<ProgramProcess>> seconds;
    for (const std::string &id : ids) {
        seconds.push_back(std::make_unique<ProgramProcess>());
        ASSERT_TRUE(seconds.back()->start(id));
    }
    for (auto &second : seconds)
        EXPECT_EQ(second->waitExit(), 0u);
    EXPECT_EQ(received.count, 10);

    // A log file is written when its run ends. The deadline is generous: it
    // only keeps a lost run from hanging the test.
    auto finished = [&](const std::string &id) {
        return ReadBytes(LogFilePath(WorkDir, id)).find("[task " + id + "] Finished") !=
               std::string::npos;
    };
    const DWORD deadline = GetTickCount() + 60000;
    auto allFinished = [&] {
        for (const std::string &id : ids)
            if (!finished(id))
                return false;
        return !first->AnyTaskRunning();
    };
    while (!allFinished() && GetTickCount() < deadline) {
        winui::app().processMessages();
        Sleep(10);
    }
    for (const std::string &id : ids) {
        SCOPED_TRACE(id);
        const std::string log = ReadBytes(LogFilePath(WorkDir, id));
        EXPECT_TRUE(finished(id)) << log;
        EXPECT_NE(log.find("done " + id), std::string::npos) << log;
        // Once: one Started banner.
        const size_t started = log.find("] Started");
        EXPECT_NE(started, std::string::npos);
        EXPECT_EQ(log.find("] Started", started + 1), std::string::npos) << log;
    }
    EXPECT_TRUE(first->ScheRunTaskIDs.empty());
    EXPECT_TRUE(script.seen().empty());
}

TEST_F(RunningCopyTest, RealSecondCopyWithoutParameterShowsItsBox) {
    RealWorkFolder realWork;
    ASSERT_FALSE(FolderExists(realWork.path()));
    ProgramProcess second;
    ASSERT_TRUE(second.start(""));
    HWND box = WaitForBoxOf(second.id());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(winui::WindowText(box), "Information");
    EXPECT_EQ(BoxText(box), "The program is running?");
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(second.waitExit(), 0u);
    EXPECT_EQ(received.count, 0);
    EXPECT_FALSE(first->visible());
    EXPECT_FALSE(FolderExists(realWork.path()));
}

TEST_F(StartupTest, ParameterWithoutRunningCopyEndsWithoutDoingAnything) {
    ASSERT_EQ(FindWindowA("TfrmMain", "Kestrovane"), nullptr);
    EXPECT_EQ(start("Kestrovane.exe \"12345\""), 0);
    EXPECT_EQ(CmdParam, "12345");
    EXPECT_TRUE(script.seen().empty());
    EXPECT_FALSE(seen.shown);
    EXPECT_FALSE(FolderExists(workFolder()));
    EXPECT_EQ(WorkDir, "");
    EXPECT_EQ(OptionsFileName, "");
    EXPECT_EQ(SplashOption, -1);
}

} // namespace
