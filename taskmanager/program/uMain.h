// The main window of Kestrovane: the task list with its actions, tool bars
// and menus, the log pane (the Log View and a run page for each row whose
// run is going), the status bar and the notification-area icon. A second
// copy finds it by its window class and caption and hands it a task ID with
// WM_COPYDATA; the window queues the ID and starts the task from a timer, so
// that the sender is released at once.
#ifndef KESTROVANE_UMAIN_H
#define KESTROVANE_UMAIN_H

#include "taskmanager/program/uLogViewLoad.h"
#include "taskmanager/program/uTaskColumns.h"
#include "winui/action.h"
#include "winui/filedialog.h"
#include "winui/form.h"
#include "winui/imagelist.h"
#include "winui/listview.h"
#include "winui/menu.h"
#include "winui/pagecontrol.h"
#include "winui/panel.h"
#include "winui/rich_edit.h"
#include "winui/statusbar.h"
#include "winui/timer.h"
#include "winui/toolbar.h"
#include "winui/trayicon.h"

#include <windows.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

// How a second copy finds the running one; neither changes while it runs.
extern const char MainWindowClass[];   // "TfrmMain"
extern const char MainWindowCaption[]; // "Kestrovane"

// Pictures of il24, by the actions that show them.
enum ActionImage {
    imgNew,
    imgRun,
    imgStop,
    imgEdit,
    imgDelete,
    imgDuplicate,
    imgEnable,
    imgDisable,
    imgSettings,
    imgHelpContents,
    imgHomePage,
    imgAbout,
    imgExit
};

class TFrameTaskLog;

class TfrmMain : public winui::Form {
public:
    TfrmMain();
    ~TfrmMain() override;

    void FormCreate();
    // The window's first showing only: fills the list.
    void FormShow();
    bool FormCloseQuery();
    void Timer1Timer();
    void TimerExitAppTimer();
    void TimerScheRunTimer();

    // Adds a row for every task file of the Tasks folder.
    void LoadTaskList();
    // No row: appends a new row for the task; a row: rebuilds its texts.
    // Selects the row either way (without a click).
    void LoadTaskItem(const std::string &ID, winui::ListItem row);
    // Sets the enabled states of the row actions from the selected row.
    void UpdateTaskActions();
    // "Task Number: N" in the status bar.
    void UpdateTaskCount();
    bool AnyTaskRunning();
    // Whether the end of some run is still being handled (its error boxes
    // are up).
    bool RunEndInHand() const;
    // Whether Exit may end the program now: no run goes or waits in a
    // hand-over, every run's end has been handled and none of the
    // program's own modal windows is open.
    bool ExitMayEndNow();
    // Whether a row of the task with this ID runs now.
    bool TaskRunning(const std::string &ID);
    // The task list was clicked: the actions follow the selection and the
    // Log View shows the selected row's log.
    void lvTaskClick();
    // The user's mouse or keys changed the selected row (a click, a
    // right-click, the arrows, a typed letter): a load of the Log View under
    // way ends; the actions follow the new row once for the whole change (an
    // arrow takes the selection from one row and gives it to the next), from
    // the message loop, and the Log View shows its log once the selection
    // has rested there for TimerLogRest's interval, so that keys moving
    // over rows load none of the rows passed. A click handled before then
    // does both at once. Selecting by program (LoadTaskItem, the first
    // showing) changes neither.
    void lvTaskSelectItem();
    void TimerLogRestTimer();

    // Starts the first row whose ID equals ID exactly, when it is idle, and
    // refreshes that row's next run time when it has a job.
    void RunScheduledTask(const std::string &ID);
    // Start and stop a row's run through the row's frame (uMainRun.cpp).
    // A start that cannot make the row's page and frame raises, and the
    // row stays idle.
    void StartTask(winui::ListItem row);
    void StopTask(winui::ListItem row);
    // The row's run frame, with its page: the row's data when it has one,
    // else made now, whole or not at all (an error raises, and the row is
    // left as it was). A page and frame go once the run's end has been
    // handled, or with their row, so that idle rows cost no window.
    TFrameTaskLog &RunFrame(winui::ListItem row);

    // The task actions (uMainActions.cpp).
    void acNewExecute();
    void acPropertiesExecute();
    void acDuplicateExecute();
    void acDeleteExecute();
    void DeleteSelectedTask();
    void acEnableExecute();
    void acDisableExecute();
    void acRunExecute();
    void acStopExecute();
    void acSettingsExecute();
    void acAboutExecute();
    void acHelpContentsExecute();
    void acHomePageExecute();
    void acShowExecute();
    void acHideExecute();
    void acExitExecute();

    // The Log View (uMainLog.cpp).
    void ShowTaskLog(winui::ListItem row);
    // Whether a log is still going into the Log View.
    bool LogViewLoading() const { return logLoad_.busy(); }
    void sbClearLogClick();
    void sbRefreshLogClick();
    void sbSaveAsClick();

    // [General] Minimize of Options.ini, read by FormCreate.
    int MinimizeOnStart = 0;
    // The task IDs handed over and not yet served, oldest first: the Task
    // Scheduler starts every job due in the same minute at once, so several
    // hand-overs arrive before a tick of TimerScheRun.
    std::deque<std::string> ScheRunTaskIDs;

    // Pictures: the actions' (menus, tool bar), the rows' (0 idle,
    // 1 running), the log pane's tool bar's and the notification area's.
    winui::ImageList il24;
    winui::ImageList ImageList1;
    winui::ImageList ilLog;
    winui::ImageList ilTray;

    winui::Action acRun, acStop, acProperties, acDelete, acEnable, acDisable, acDuplicate;
    winui::Action acNew, acSettings, acHelpContents, acHomePage, acAbout;
    winui::Action acShow, acHide, acExit;

    winui::MainMenu MainMenu;
    winui::PopupMenu popSelected;
    winui::PopupMenu pmuTray;

    winui::ToolBar ToolBar;
    winui::ToolButton btnNew, btnRun, ToolButton4, btnStop, btnProp, ToolButton5, btnDelete,
        ToolButton1, ToolButton6, btnEnbale, btnDisable;
    winui::StatusBar StatusBar1;
    winui::Panel PanelLog;
    winui::ToolBar ToolBar1;
    winui::ToolButton sbClearLog, ToolButton2, sbSaveAs, ToolButton3, sbRefreshLog;
    // The log pane: "Log View" and the run pages, one for each row whose
    // run is going, each holding the row's run frame.
    winui::PageControl pcLog;
    winui::TabSheet tsLogAll;
    winui::RichEdit re_Log;
    // The task list: one row per task; row data is the row's TFrameTaskLog
    // while it has one.
    winui::ListView lvTask;
    winui::SaveDialog SaveDlg;

    winui::Timer Timer1;
    winui::Timer TimerExitApp;
    winui::Timer TimerScheRun;
    // The selection's rest before the Log View loads its row's log.
    winui::Timer TimerLogRest;
    std::unique_ptr<winui::TrayIcon> RzTrayIcon1;

private:
    // WM_COPYDATA: queues the trimmed text and arms TimerScheRun.
    void WMCopyData(const COPYDATASTRUCT *data);
    void createActions();
    void createMenus();
    void createToolBars();
    void createLogPane();
    void createTaskList();
    // Enable and Disable: the selected row's job, after a question.
    void setSelectedJobEnabled(bool enable);
    // LoadTaskItem without the selection: the row added or rebuilt; the job
    // list is refreshed unless jobsRefreshed, which then holds.
    winui::ListItem loadTaskItem(const std::string &ID, winui::ListItem row, bool &jobsRefreshed);
    // The row's caption and column texts from its task file and its job.
    std::vector<std::string> taskItemTexts(const std::string &ID, bool &jobsRefreshed);
    // A run page and the frame on it, for their row.
    struct RunPage;
    // Where the row's page goes among the log pane's pages: the run pages
    // follow the Log View in the order of their rows, as their tabs do.
    int runPageIndex(const winui::ListItem &row) const;
    // Lets the page and frame go, unless the row runs again or the end of
    // its run is still being handled.
    void releaseRunPage(const std::shared_ptr<RunPage> &page);
    // The row's page and frame, if it has them, go (the row is idle).
    void releaseRunFrame(const winui::ListItem &row);

    bool shown_ = false;
    // A selection change waits for lvTaskClick (lvTaskSelectItem).
    bool selectionToFollow_ = false;
    // The Log View's load, declared after re_Log so that it goes first.
    TLogViewLoad logLoad_{re_Log};
    // Lets a posted call know whether the window is still there.
    std::shared_ptr<TfrmMain *> self_ = std::make_shared<TfrmMain *>(this);
    // Run pages, declared after pcLog so that they go before it; few at a
    // time (the running rows), so they are searched one by one.
    std::vector<std::shared_ptr<RunPage>> runPages_;
};

// The application's main form while the program runs.
extern TfrmMain *frmMain;

// The text of a hand-over: the bytes up to the first zero byte, at most
// cbData of them; empty when lpData is null or cbData is 0.
std::string CopyDataText(const COPYDATASTRUCT *data);

// Whether a Tasks folder entry is a task file, and its task ID: the entry's
// attributes exactly the archive attribute, its extension ".txt" in any
// case, and something before that extension.
bool TaskFileEntry(DWORD attributes, const std::string &name, std::string &ID);

// A scheduled row's Schedule text: the text of the job's only trigger,
// "Not Scheduled" without one, "Multiple schedule times" with several.
class TJclScheduledTask;
std::string ScheduleText(const TJclScheduledTask &job);

// Deletes the file when it exists; false when it is missing or stays.
bool DeleteFileIfExists(const std::string &path);

#endif
