// The Log View of the main window: the selected task's log file with its
// run banners in blue, and Clear Log, Refresh Log and Save as on it.
#include "taskmanager/program/uMain.h"

#include "taskmanager/program/uGlobal.h"
#include "taskmanager/program/uRunBanner.h"
#include "taskmanager/taskfiles/uTaskRecord.h"
#include "winui/msgbox.h"
#include "winui/textfile.h"
#include "winui/wholefile.h"

namespace {

// What marks a run banner (and any output line like it).
const char BannerDashes[] = "--------------------------------";

std::string RowLogPath(const winui::ListItem &row) {
    return LogFilePath(WorkDir, row.subItem(colID));
}

} // namespace

void TfrmMain::ShowTaskLog(winui::ListItem row) {
    re_Log.clear();
    const std::string path = RowLogPath(row);
    if (GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES)
        return;
    const std::string text =
        winui::ReadWholeFile(path, FILE_SHARE_READ, winui::FileErrorWording::WithReason);
    // Drawn once, coloured and with its end in view.
    winui::ScopedUpdate update(re_Log);
    re_Log.setText(text);
    const std::vector<std::string> lines = re_Log.lines();
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].find(BannerDashes) != std::string::npos)
            re_Log.setLineColor(static_cast<int>(i), BannerColor);
    re_Log.scrollToEnd();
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
    winui::WriteWholeFile(SaveDlg.fileName, winui::JoinRows(re_Log.lines()),
                          winui::FileErrorWording::WithReason);
}
