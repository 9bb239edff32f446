// The run frame of a task row: the live output pane of the row's run and
// the child-process runner. The main window makes one for a row when the
// row's run starts, on a page of its log pane whose tab is hidden; the frame
// fills that page, and both go once the run's end has been handled or the
// row is deleted.
//
// A run writes a blue Started banner, the child's output lines in black
// (without the lines naming "\eapol_test.exe", the command interpreter's
// echo among them, and with the task's secrets masked), and a blue Finished
// banner; at its end the pane's lines go to the task's log file, the start
// time to the task file's [Task] LastRunTime, the row becomes idle and the
// frame tells its owner that the run has ended.
#ifndef KESTROVANE_UFRAMETASKLOG_H
#define KESTROVANE_UFRAMETASKLOG_H

#include "taskmanager/runner/CommandRunner.h"
#include "taskmanager/runner/SecretMasker.h"
#include "winui/button.h"
#include "winui/listview.h"
#include "winui/pagecontrol.h"
#include "winui/panel.h"
#include "winui/rich_edit.h"

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TFrameTaskLog : public winui::Panel {
public:
    TFrameTaskLog();
    // Ends a run still going; says which of its processes could not be ended.
    ~TFrameTaskLog() override;

    // Creates the frame filling the page for the task row `row`; runEnded
    // is called at the end of every run, once the row is idle (a failure it
    // raises is shown with the run's others), and runHandled last of all,
    // once that end has been handled whole: from then on the owner may let
    // the frame go, though not from inside the call.
    void create(winui::TabSheet &page, winui::ListItem row, std::function<void()> runEnded,
                std::function<void()> runHandled = nullptr);
    // The page the frame fills.
    winui::TabSheet &Page() const { return *page_; }

    void btnRunClick();
    void btnStopClick();
    void DosCommand1NewLine(const std::string &NewLine, TOutputType OutputType);
    void DosCommand1Terminated();
    // Adds LineText in LineColor as the pane's last line and shows it. Lines
    // added while more reports wait in the message queue go in together,
    // once those reports have been handled (FlushLines).
    void AddLogLine();
    // Puts the lines added so far into the pane and scrolls to the end.
    void FlushLines();
    // Adds the pane's lines to the task's log file.
    void AppendLogFile();
    // [Task] LastRunTime := StartTime in the task file.
    void SaveLastRunTime();
    // Row image 0 and its Last Run Time column := StartTime.
    void MarkTaskIdle();

    winui::Panel Panel1; // never visible: holds the run and stop buttons
    winui::Button btnRun;
    winui::Button btnStop;
    winui::RichEdit reLog;

    std::string TaskName;
    std::string StartTime;
    std::string LineText;
    COLORREF LineColor = 0;
    std::string TaskID;
    // The task row whose run the frame shows.
    winui::ListItem ListItem;

    // Its run is ended by the frame's destructor before any member goes:
    // reports still posted then reach nothing.
    CommandRunner DosCommand1;

private:
    struct PendingLine {
        std::string text;
        COLORREF color;
    };
    // Added, not yet in the pane.
    std::vector<PendingLine> pending_;
    // When FlushLines last drew the window (tick count), and how often it
    // may: a drawing costs far more than the lines of one flush.
    DWORD drawnAt_ = 0;
    static constexpr DWORD DrawEveryMs = 100;
    // Lets a posted flush know whether the frame is still there.
    std::shared_ptr<TFrameTaskLog *> self_ = std::make_shared<TFrameTaskLog *>(this);
    // The run's secrets, kept out of the pane; set from the start to the end of a run.
    std::unique_ptr<SecretMasker> masker_;
    winui::TabSheet *page_ = nullptr;
    std::function<void()> runEnded_;
    std::function<void()> runHandled_;
};

#endif
