// The main window while the Task Scheduler service starts. Run by
// scheduler_service_test.sh in a Wine prefix of its own where "Schedule" is
// stopped at first, so that the window's first showing really waits for it:
//   Starting.*  "Schedule" stopped, may be started
#include "taskmanager/program/uGlobal.h"
#include "taskmanager/program/uMain.h"
#include "taskmanager/scheduler/uStartServices.h"
#include "taskmanager/taskfiles/TaskTestDir.h"
#include "taskmanager/taskfiles/uTaskRecord.h"
#include "testsupport/modal_script.h"
#include "testsupport/service_state.h"
#include "winui/app.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <memory>

namespace {

// What the user's close met.
struct CloseSeen {
    HWND window = nullptr;
    DWORD serviceState = 0;
    int rows = -1;
    DWORD at = 0; // tick count of the close
} closeSeen;

// A close arrives as soon as the window is there (as taskkill, say, sends
// one): during the wait of its first showing, which handles messages.
void CALLBACK CloseTheWindow(HWND, UINT, UINT_PTR id, DWORD) {
    HWND main = FindWindowA(MainWindowClass, MainWindowCaption);
    if (!main)
        return;
    KillTimer(nullptr, id);
    closeSeen.window = main;
    closeSeen.serviceState = ServiceState(ScheduleServiceName);
    HWND list = FindWindowExA(main, nullptr, WC_LISTVIEWA, nullptr);
    closeSeen.rows = list ? static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0)) : -1;
    closeSeen.at = GetTickCount();
    PostMessageA(main, WM_CLOSE, 0, 0);
}

TEST(Starting, CloseWhileTheFirstShowingWaitsForTheServiceEndsTheProgram) {
    ASSERT_EQ(ServiceState(ScheduleServiceName), static_cast<DWORD>(SERVICE_STOPPED));
    TaskTestDir dir;
    WorkDir = dir.WorkDir();
    OptionsFileName = WorkDir + "Options.ini";
    WriteBytes(TaskFilePath(WorkDir, "1"), "[Task]\r\nName=one\r\n");
    winui::ModalScript script;

    UINT_PTR timer = SetTimer(nullptr, 0, 1, CloseTheWindow);
    // As start-up creates it: the window shows itself and, at its first
    // showing, starts the service and waits for it.
    auto form = std::make_unique<TfrmMain>();
    frmMain = form.get();
    const DWORD afterClose = GetTickCount() - closeSeen.at;
    KillTimer(nullptr, timer);
    ASSERT_NE(closeSeen.window, nullptr);
    // The wait stops with the close; it does not wait out its pass of a
    // second (or, on Windows, the service's answer).
    EXPECT_LT(afterClose, 400u);
    EXPECT_EQ(closeSeen.serviceState, static_cast<DWORD>(SERVICE_START_PENDING));
    EXPECT_EQ(closeSeen.rows, 0) << "closed before the list was filled";

    // The close ended the program as any close of the main window does.
    EXPECT_FALSE(IsWindow(closeSeen.window));
    const bool ending = winui::app().terminating();
    EXPECT_TRUE(ending);
    if (ending) {
        EXPECT_EQ(winui::app().run(), 0); // the loop then ends at once
    }
    EXPECT_TRUE(script.seen().empty()) << script.seen().at(0).text;

    frmMain = nullptr;
    form.reset();
    WorkDir.clear();
    OptionsFileName.clear();
}

} // namespace
