// The main window's task actions and commands: Delete, Enable, Disable,
// Run, Stop, Help Contents, Home Page, and the places of New Task, Edit,
// Duplicate, Settings and About..., which come with their dialogs.
#include "uMain.h"

#include "app.h"
#include "jclTaskSche.h"
#include "msgbox.h"
#include "system.h"
#include "uGlobal.h"
#include "uLinks.h"

#include <shellapi.h>

bool DeleteFileIfExists(const std::string &path) {
    if (GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES)
        return false;
    return DeleteFileA(path.c_str()) != FALSE;
}

void TfrmMain::acNewExecute() {
    // The task wizard comes with its own dialog.
}

void TfrmMain::acPropertiesExecute() {
    // The task wizard comes with its own dialog.
}

void TfrmMain::acDuplicateExecute() {
    // The task wizard comes with its own dialog.
}

void TfrmMain::acSettingsExecute() {
    // The settings dialog comes with its own unit.
}

void TfrmMain::acAboutExecute() {
    // The about box comes with its own unit.
}

void TfrmMain::acDeleteExecute() {
    DeleteSelectedTask();
    UpdateTaskActions();
    UpdateTaskCount();
}

void TfrmMain::DeleteSelectedTask() {
    if (!lvTask.selected().valid())
        return;
    if (!winui::Confirm("Are you sure you want to delete the selected task?"))
        return;
    // The box's loop runs timers and hand-overs: the row may have started.
    winui::ListItem row = lvTask.selected();
    if (!row.valid() || row.imageIndex() != 0)
        return;
    const std::string ID = row.subItem(colID);
    const std::string scheName = row.subItem(colScheName);
    lvTask.remove(row);
    const std::string tasks = WorkDir + "Tasks\\" + ID;
    DeleteFileIfExists(tasks + ".txt");
    DeleteFileIfExists(tasks + ".cmd");
    DeleteFileIfExists(tasks + ".conf");
    DeleteFileIfExists(WorkDir + "Log\\" + ID + ".txt");
    if (!scheName.empty())
        dmJclTaskSche->DeleteJob(scheName);
}

namespace {

// Enable and Disable go on unless the answer is No.
bool ConfirmUnlessNo(const std::string &text) {
    return winui::MessageDlg(text, winui::DlgType::Confirmation, winui::BoxButtons::YesNo) != IDNO;
}

} // namespace

void TfrmMain::acEnableExecute() {
    winui::ListItem row = lvTask.selected();
    if (!row.valid())
        return;
    const std::string ID = row.subItem(colID);
    const std::string scheName = row.subItem(colScheName);
    if (scheName.empty())
        return;
    if (!ConfirmUnlessNo("Are you sure you want to activate the schedule trigger for this task?"))
        return;
    dmJclTaskSche->EnableJob(scheName);
    LoadTaskItem(ID, row);
}

void TfrmMain::acDisableExecute() {
    winui::ListItem row = lvTask.selected();
    if (!row.valid())
        return;
    const std::string ID = row.subItem(colID);
    const std::string scheName = row.subItem(colScheName);
    if (scheName.empty())
        return;
    if (!ConfirmUnlessNo("Are you sure you want to deactivate the schedule trigger for this task?"))
        return;
    dmJclTaskSche->DisableJob(scheName);
    LoadTaskItem(ID, row);
}

void TfrmMain::acRunExecute() {
    winui::ListItem row = lvTask.selected();
    if (!row.valid())
        return;
    // The action's state may be stale: a right-click selects without it.
    if (row.imageIndex() == 0)
        StartTask(row);
    UpdateTaskActions();
}

void TfrmMain::acStopExecute() {
    winui::ListItem row = lvTask.selected();
    if (!row.valid())
        return;
    if (row.imageIndex() == 1)
        StopTask(row);
    UpdateTaskActions();
}

void TfrmMain::acHelpContentsExecute() {
    const std::string path = winui::ProgramFolder() + "Help\\Help.chm";
    // The menu closes and the window repaints before the viewer starts.
    winui::app().processMessages();
    ShellExecuteA(hwnd(), "open", path.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void TfrmMain::acHomePageExecute() {
    ShellExecuteA(hwnd(), "open", HomePageAddress, nullptr, nullptr, SW_SHOWNORMAL);
}
