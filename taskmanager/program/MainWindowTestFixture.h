// The main window over a work folder of its own and Wine's Task Scheduler,
// every box and dialog answered through the modal seam, with task files and
// jobs written the way the wizard leaves them.
#ifndef KESTROVANE_MAINWINDOWTESTFIXTURE_H
#define KESTROVANE_MAINWINDOWTESTFIXTURE_H

#include "taskmanager/program/uGlobal.h"
#include "taskmanager/program/uMain.h"
#include "taskmanager/scheduler/SchedulerTestFixture.h"
#include "taskmanager/taskfiles/TaskTestDir.h"
#include "taskmanager/taskfiles/uTaskRecord.h"
#include "testsupport/tempfolder.h"
#include "testsupport/test_input.h"
#include "winui/app.h"
#include "winui/system.h"

#include <windows.h>

#include <commctrl.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

using TaskValues = std::vector<std::pair<std::string, std::string>>;

// Tasks\<id>.txt with these [Task] values.
inline void WriteTask(const std::string &workDir, const std::string &id, const TaskValues &values) {
    std::string text = "[Task]\r\n";
    for (const auto &v : values)
        text += v.first + "=" + v.second + "\r\n";
    WriteBytes(TaskFilePath(workDir, id), text);
}

// Tasks\<id>.cmd starting the stand-in child beside the tests, which runs
// until it is stopped: a started task stays running.
inline void WriteLastingCommandFile(const std::string &workDir, const std::string &id) {
    WriteBytes(CommandFilePath(workDir, id),
               "@\"" + winui::ProgramFolder() + "run_child.exe\" hang");
}

inline BOOL CALLBACK CountWindow(HWND, LPARAM count) {
    ++*reinterpret_cast<int *>(count);
    return TRUE;
}

// The windows inside a window, at every depth.
inline int WindowsInside(HWND hwnd) {
    int count = 0;
    EnumChildWindows(hwnd, CountWindow, reinterpret_cast<LPARAM>(&count));
    return count;
}

// A hand-over as a second copy sends it: the sender waits for the answer.
inline LRESULT SendCopyData(HWND to, const char *bytes, DWORD cbData, ULONG_PTR dwData = 0) {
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

class MainWindowTest : public SchedulerTest {
protected:
    void SetUp() override {
        SchedulerTest::SetUp();
        WorkDir = dir.WorkDir();
        OptionsFileName = WorkDir + "Options.ini";
        dmJclTaskSche = dm.get();
    }
    void TearDown() override {
        if (form) {
            // Runs end before the window goes.
            for (int i = 0; i < form->lvTask.count(); ++i)
                if (form->lvTask.item(i).imageIndex() == 1)
                    form->StopTask(form->lvTask.item(i));
            PumpUntil([&] { return !form->AnyTaskRunning(); });
        }
        form.reset();
        dmJclTaskSche = nullptr;
        WorkDir.clear();
        OptionsFileName.clear();
        SchedulerTest::TearDown();
    }

    // Creates the window: shown and filled unless Options.ini says
    // Minimize=1.
    TfrmMain &Open() {
        form = std::make_unique<TfrmMain>();
        return *form;
    }
    void Option(const std::string &key, const std::string &value) {
        WriteBytes(OptionsFileName, "[General]\r\n" + key + "=" + value + "\r\n");
    }
    // A task with its own ID whose job is deleted after the test; with
    // triggers it gets a job of its name.
    std::string ScheduledTask(const std::string &name, const std::vector<TASK_TRIGGER> &triggers,
                              DWORD flags = DefaultJobFlags) {
        std::string id = NewTaskId();
        MakeJob(JobNameOf(id), triggers, flags);
        WriteTask(dir.WorkDir(), id, {{"Name", name}, {"ScheName", JobNameOf(id)}});
        return id;
    }
    winui::ListItem Row(int index) { return form->lvTask.item(index); }
    // The row's caption and column texts.
    std::vector<std::string> Texts(const winui::ListItem &row) {
        std::vector<std::string> t{row.caption()};
        for (int c = colSchedule; c <= colScheName; ++c)
            t.push_back(row.subItem(c));
        return t;
    }
    winui::ListItem RowOf(const std::string &id) {
        for (int i = 0; i < form->lvTask.count(); ++i)
            if (Row(i).subItem(colID) == id)
                return Row(i);
        return winui::ListItem();
    }
    // The user's click on the row.
    void Click(const winui::ListItem &row) {
        RECT r{};
        r.left = LVIR_LABEL;
        SendMessageA(form->lvTask.hwnd(), LVM_GETITEMRECT, row.index(),
                     reinterpret_cast<LPARAM>(&r));
        winui_test::ClickAt(form->lvTask.hwnd(), r.left + 5, (r.top + r.bottom) / 2);
    }

    TaskTestDir dir;
    std::unique_ptr<TfrmMain> form;
};

#endif
