// The main window of Kestrovane: the task list, its actions and the log
// pane. A second copy finds it by its window class and caption and hands it
// a task ID with WM_COPYDATA; the window starts that task from a one-shot
// timer, so that the sender is released at once.
#ifndef KESTROVANE_UMAIN_H
#define KESTROVANE_UMAIN_H

#include "form.h"
#include "listview.h"
#include "pagecontrol.h"
#include "timer.h"

#include <windows.h>

#include <string>
#include <vector>

// How a second copy finds the running one; neither changes while it runs.
extern const char MainWindowClass[];   // "TfrmMain"
extern const char MainWindowCaption[]; // "Kestrovane"

// The texts of a task row after its caption (the task name), as subitem
// indexes of lvTask.
enum TaskColumn {
    colSchedule,
    colNextRunTime,
    colLastRunTime,
    colScheduleStatus,
    colCreator,
    colID,      // hidden
    colScheName // hidden
};

// A task row as the scheduled start reads and changes it.
struct TaskRow {
    std::string ID;          // hidden column "ID": the task ID
    std::string ScheName;    // hidden column "ScheName": the job name, or empty
    std::string NextRunTime; // column "Next Run Time"
    int ImageIndex = 0;      // row image: 0 idle, 1 running
};

class TfrmMain : public winui::Form {
public:
    TfrmMain();

    void FormCreate();
    void TimerScheRunTimer();

    // Starts the first row whose ID equals ID exactly, when it is idle, and
    // refreshes that row's next run time when it has a job.
    void RunScheduledTask(const std::string &ID);
    // Starts a run of the row's task. Until the run frame comes, it marks
    // the row running and notes the task ID in StartedTasks.
    void StartTask(TaskRow &row);
    // Sets the enabled states of the row actions from the selected row.
    void UpdateTaskActions();
    // The task list was clicked: the actions follow the selection.
    void lvTaskClick();
    // Start and stop a row's run through the row's frame (uMainRun.cpp).
    void StartTask(winui::ListItem row);
    void StopTask(winui::ListItem row);

    // The task list: one row per task; row data is the row's TFrameTaskLog.
    winui::ListView lvTask;
    // The log pane: "Log View" and one page per row, tab hidden, holding
    // the row's run frame.
    winui::PageControl pcLog;

    // [General] Minimize of Options.ini, read by FormCreate.
    int MinimizeOnStart = 0;
    // The task ID handed over last, waiting for TimerScheRun.
    std::string ScheRunTaskID;

    // The rows of the task list, in list order.
    std::vector<TaskRow> TaskRows;
    // The IDs StartTask was given, in order.
    std::vector<std::string> StartedTasks;

    winui::Timer TimerScheRun;

private:
    // WM_COPYDATA: keeps the trimmed text and arms TimerScheRun.
    void WMCopyData(const COPYDATASTRUCT *data);
};

// The application's main form while the program runs.
extern TfrmMain *frmMain;

// The text of a hand-over: the bytes up to the first zero byte, at most
// cbData of them; empty when lpData is null or cbData is 0.
std::string CopyDataText(const COPYDATASTRUCT *data);

#endif
