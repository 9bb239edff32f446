// Exit from the notification area while runs go, hand-overs arrive and the
// program's own windows (boxes, menus, dialogs) run message loops of their
// own: the program ends from its main loop only, once nothing is left that
// the user would lose.
#include "taskmanager/program/MainWindowTestFixture.h"
#include "taskmanager/program/uMain.h"
#include "testsupport/modal_script.h"
#include "testsupport/test_event.h"
#include "testsupport/test_helpers.h"
#include "winui/app.h"
#include "winui/system.h"
#include "winui/timer.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Handles messages for ms milliseconds, as the loop of an open window does:
// long enough for Exit's timer (500 ms) to tick twice.
void PumpFor(DWORD ms = 1300) {
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < ms) {
        winui::app().processMessages();
        Sleep(1);
    }
}

bool timedOut = false;
std::function<void()> scenario;

// Ends a program that did not end by itself.
void CALLBACK EndTheProgram(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    timedOut = true;
    winui::app().terminate();
}

// From a timer rather than a posted call: calls posted before the loop
// starts are dropped once an earlier loop has ended the program.
void CALLBACK StartScenario(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    std::function<void()> run = std::move(scenario);
    scenario = nullptr;
    if (run)
        run();
}

class ExitTest : public MainWindowTest {
protected:
    // A task whose run writes a line once `go` is set, and ends.
    void RunToRelease(const std::string &id, const TestEvent &go) {
        WriteTask(WorkDir, id, {{"Name", "task " + id}});
        WriteBytes(CommandFilePath(WorkDir, id), "@\"" + winui::ProgramFolder() +
                                                     "run_child.exe\" wait:" + go.Name() +
                                                     " out:done\\r\\n");
    }

    // Runs the program's message loop with `scenario` as its first call;
    // false when the program had not ended after 20 s.
    bool RunProgram(std::function<void()> first) {
        timedOut = false;
        scenario = std::move(first);
        winui::app().setMainForm(form.get());
        SetTimer(nullptr, 0, 1, StartScenario);
        const UINT_PTR limit = SetTimer(nullptr, 0, 20000, EndTheProgram);
        winui::app().run();
        KillTimer(nullptr, limit);
        winui::app().setMainForm(nullptr);
        return !timedOut;
    }

    // A mouse message on the notification-area icon, as the shell reports it.
    void MouseOnIcon(UINT mouseMessage) {
        PostMessageA(form->RzTrayIcon1->hwnd(), winui::TrayIcon::CallbackMessage,
                     form->RzTrayIcon1->id(), mouseMessage);
        winui::app().processMessages();
    }
    // The right button released over the icon: its menu (About..., bar,
    // Hide, Show, bar, Exit) is up until this returns.
    void RightClickTheIcon() { MouseOnIcon(WM_RBUTTONUP); }
    void ChooseInTrayMenu(const std::vector<WPARAM> &keys) {
        TypeIntoMenu(keys, [&] { RightClickTheIcon(); });
    }

    // What the program did while the run ended inside a window of its own.
    struct Inside {
        bool asked = false;
        bool ending = false;
        bool iconThere = false;
    };
    // Lets the run go to its end and then waits as a user does before
    // answering: the program must not end meanwhile.
    void RunEndsMeanwhile(TestEvent &go, const winui::ListItem &row, Inside &inside) {
        go.Set();
        EXPECT_TRUE(PumpUntil([&] { return row.imageIndex() == 0; }));
        PumpFor();
        inside.asked = true;
        inside.ending = winui::app().terminating();
        inside.iconThere = form->RzTrayIcon1 != nullptr;
    }
};

// Exit while a run goes; the run ends while a window of the program is up:
// its own error box (the log is read-only), or About chosen from the icon.
// The window stays until the user answers it, and only then the program
// ends.
TEST_F(ExitTest, ExitWaitsUntilTheWindowsOpenAtARunsEndAreClosed) {
    const struct {
        const char *name;
        bool readOnlyLog;
        bool aboutFromTheIcon;
        winui::ModalKind window;
    } cases[] = {
        {"the run's error box", true, false, winui::ModalKind::Box},
        {"About from the icon", false, true, winui::ModalKind::Form},
    };
    int n = 910;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        script.clear();
        TestEvent go;
        const std::string id = std::to_string(++n);
        RunToRelease(id, go);
        MakeFolder(WorkDir + "Log");
        const std::string logPath = LogFilePath(WorkDir, id);
        WriteBytes(logPath, "earlier run\r\n");
        if (c.readOnlyLog)
            SetFileAttributesA(logPath.c_str(), FILE_ATTRIBUTE_READONLY);
        Open();
        winui::ListItem row = RowOf(id);
        Inside inside;
        script.answer([&](winui::ModalRequest &req) {
            RunEndsMeanwhile(go, row, inside);
            return req.escapeAnswer;
        });
        const bool ended = RunProgram([&] {
            form->StartTask(row);
            form->acExit.execute();
            if (c.aboutFromTheIcon)
                ChooseInTrayMenu({VK_DOWN, VK_RETURN});
            else
                go.Set();
        });
        SetFileAttributesA(logPath.c_str(), FILE_ATTRIBUTE_NORMAL);
        EXPECT_TRUE(inside.asked);
        EXPECT_FALSE(inside.ending) << "the program ended under the open window";
        EXPECT_TRUE(inside.iconThere);
        ASSERT_EQ(script.seen().size(), 1u);
        EXPECT_EQ(script.seen()[0].kind, c.window);
        EXPECT_TRUE(ended) << "Exit ends the program once the window is closed";
        EXPECT_EQ(form->RzTrayIcon1, nullptr);
        form.reset();
    }
}

// Exit while a run goes, then the user takes the window back with Show from
// the icon: the run ends inside the icon's menu before Show is chosen, or
// inside the Edit wizard opened afterwards on another task. The program
// never ends under the menu or the wizard, and not after them either: Show
// took the Exit back.
TEST_F(ExitTest, ShowTakesBackExitAndNoWindowIsEndedUnderTheUser) {
    const struct {
        const char *name;
        bool endsInTheMenu;
        bool doubleClick; // Show by a double-click on the icon, not its menu
    } cases[] = {
        {"the run ends in the icon's menu", true, false},
        {"the run ends in the Edit wizard", false, false},
        {"a double-click, then the run ends in the Edit wizard", false, true},
    };
    int n = 920;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        script.clear();
        TestEvent go;
        const std::string id = std::to_string(++n);
        const std::string other = std::to_string(++n);
        RunToRelease(id, go);
        WriteTask(WorkDir, other, {{"Name", "other"}});
        Open();
        winui::ListItem row = RowOf(id);
        Inside inside;
        bool shown = false, exitPending = true, iconAfter = false, ending = true;
        const bool ended = RunProgram([&] {
            form->StartTask(row);
            form->acExit.execute();
            if (c.endsInTheMenu) {
                // Show is chosen once the run has ended and Exit's timer
                // ticked in the menu's loop.
                winui::Timer inMenu;
                inMenu.setInterval(50);
                inMenu.onTimer = [&] {
                    inMenu.setEnabled(false);
                    RunEndsMeanwhile(go, row, inside);
                    HWND target = GetFocus() ? GetFocus() : GetForegroundWindow();
                    for (WPARAM k : {VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}) {
                        PostMessageA(target, WM_KEYDOWN, k, 1);
                        PostMessageA(target, WM_KEYUP, k, 0xC0000001);
                    }
                };
                inMenu.setEnabled(true);
                RightClickTheIcon();
            } else {
                if (c.doubleClick)
                    MouseOnIcon(WM_LBUTTONDBLCLK);
                else
                    ChooseInTrayMenu({VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN});
                script.answer([&](winui::ModalRequest &req) {
                    RunEndsMeanwhile(go, row, inside);
                    return req.escapeAnswer;
                });
                form->lvTask.setSelected(RowOf(other));
                form->UpdateTaskActions();
                form->acProperties.execute();
                ASSERT_EQ(script.seen().size(), 1u);
                EXPECT_EQ(script.seen()[0].kind, winui::ModalKind::Form) << "the wizard";
            }
            PumpFor();
            shown = form->visible();
            exitPending = form->TimerExitApp.enabled();
            iconAfter = form->RzTrayIcon1 != nullptr;
            ending = winui::app().terminating();
            winui::app().terminate();
        });
        EXPECT_TRUE(ended);
        EXPECT_TRUE(inside.asked);
        EXPECT_FALSE(inside.ending) << "the program ended inside";
        EXPECT_TRUE(inside.iconThere);
        EXPECT_TRUE(shown);
        EXPECT_FALSE(exitPending);
        EXPECT_TRUE(iconAfter);
        EXPECT_FALSE(ending) << "Exit went on after Show";
        form.reset();
    }
}

// A hand-over taken while Exit is pending and the window was busy past
// Exit's tick is a run started: the task runs, and then the program ends.
TEST_F(ExitTest, AHandOverTakenWhileExitIsPendingRunsBeforeTheEnd) {
    TestEvent go;
    go.Set();
    RunToRelease("931", go);
    Open();
    const bool ended = RunProgram([&] {
        form->acExit.execute();
        Sleep(700); // busy: Exit's tick is due before the hand-over is served
        SendCopyData(form->hwnd(), "931", 4);
    });
    EXPECT_TRUE(ended);
    EXPECT_NE(ReadBytes(LogFilePath(WorkDir, "931")).find("] Finished"), std::string::npos)
        << "the handed-over task never ran";
}

} // namespace
