// The Log View of the main window: the selected task's log file with its
// run banners in blue, and Clear Log, Refresh Log and Save as on it.
#include "taskmanager/program/uMain.h"

#include "taskmanager/program/uGlobal.h"
#include "taskmanager/taskfiles/uTaskRecord.h"
#include "winui/msgbox.h"
#include "winui/textfile.h"
#include "winui/wholefile.h"

namespace {

std::string RowLogPath(const winui::ListItem &row) {
    return LogFilePath(WorkDir, row.subItem(colID));
}

} // namespace

void TfrmMain::ShowTaskLog(winui::ListItem row) {
    // A load under way ends here, whatever follows.
    logLoad_.abandon();
    re_Log.clear();
    const std::string path = RowLogPath(row);
    if (GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES)
        return;
    logLoad_.start(
        winui::ReadWholeFile(path, FILE_SHARE_READ, winui::FileErrorWording::WithReason));
}

void TfrmMain::sbRefreshLogClick() {
    winui::ListItem row = lvTask.selected();
    if (row.valid())
        ShowTaskLog(row);
}

void TfrmMain::sbClearLogClick() {
    winui::ListItem row = lvTask.selected();
    if (!row.valid())
        return;
    if (!winui::Confirm("Are you sure you want to clear logs?"))
        return;
    logLoad_.abandon();
    re_Log.clear();
    winui::WriteWholeFile(RowLogPath(row), std::string(), winui::FileErrorWording::WithReason);
}

void TfrmMain::sbSaveAsClick() {
    winui::ListItem row = lvTask.selected();
    if (!row.valid())
        return;
    SaveDlg.fileName = row.caption();
    if (!SaveDlg.execute(this))
        return;
    // What the Log View shows once its load is done: the whole log.
    logLoad_.finish();
    winui::WriteWholeFile(SaveDlg.fileName, winui::JoinRows(re_Log.lines()),
                          winui::FileErrorWording::WithReason);
}
