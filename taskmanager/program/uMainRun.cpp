// The main window's start and stop of a row's run, through the row's frame.
#include "taskmanager/program/uMain.h"

#include "taskmanager/program/uFrameTaskLog.h"
#include "taskmanager/program/uGlobal.h"
#include "taskmanager/taskfiles/uTaskId.h"
#include "taskmanager/taskfiles/uTaskRecord.h"
#include "winui/error.h"

void TfrmMain::StartTask(winui::ListItem row) {
    if (row.imageIndex() == 1)
        return;
    TFrameTaskLog *frame = static_cast<TFrameTaskLog *>(row.data());
    const std::string id = row.subItem(colID);
    // The ID comes from a file name in the shared work folder and goes into
    // a command line that cmd.exe reads: only a real task ID may.
    if (!IsTaskId(id))
        throw winui::Error("The task \"" + row.caption() + "\" has no valid task ID (\"" + id +
                           "\") and cannot be run.");
    frame->DosCommand1.CommandLine = "\"" + CommandFilePath(WorkDir, id) + "\"";
    frame->TaskName = row.caption();
    frame->TaskID = id;
    winui::TabSheet &page = frame->Page();
    page.setCaption(row.caption());
    page.setTabVisible(true);
    pcLog.setActivePage(&page);
    row.setImageIndex(1);
    frame->btnRun.click();
}

void TfrmMain::StopTask(winui::ListItem row) {
    if (row.imageIndex() != 1)
        return;
    static_cast<TFrameTaskLog *>(row.data())->btnStop.click();
}
