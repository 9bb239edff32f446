// The main window's task actions and commands: New Task, Edit, Duplicate,
// Delete, Enable, Disable, Run, Stop, Settings, Help Contents, Home Page and
// About....
#include "taskmanager/program/uMain.h"

#include "taskmanager/program/About.h"
#include "taskmanager/program/uGlobal.h"
#include "taskmanager/program/uLinks.h"
#include "taskmanager/program/uSettings.h"
#include "taskmanager/program/uTask.h"
#include "taskmanager/scheduler/jclTaskSche.h"
#include "taskmanager/taskfiles/uTaskRecord.h"
#include "winui/app.h"
#include "winui/msgbox.h"
#include "winui/system.h"

#include <memory>

#include <shellapi.h>

bool DeleteFileIfExists(const std::string &path) {
    if (GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES)
        return false;
    return DeleteFileA(path.c_str()) != FALSE;
}

namespace {

// The wizard for one action, owned by the window; its Finish asks the rows
// whether the task runs by then.
std::unique_ptr<TfrmTask> MakeWizard(TfrmMain &window) {
    auto wizard = std::make_unique<TfrmTask>(&window);
    wizard->TaskIsRunning = [&window](const std::string &ID) { return window.TaskRunning(ID); };
    return wizard;
}

} // namespace

// The wizard lives for one action: it is freed however the action ends. An
// error skips the updates after it.
void TfrmMain::acNewExecute() {
    {
        auto wizard = MakeWizard(*this);
        wizard->edtTaskName.setText("");
        wizard->WizardMode = "NEW";
        if (wizard->showModal() == IDOK) {
            LoadTaskItem(wizard->TaskID, winui::ListItem());
            UpdateTaskActions();
        }
    }
    UpdateTaskCount();
}

void TfrmMain::acPropertiesExecute() {
    winui::ListItem row = lvTask.selected();
    if (!row.valid())
        return;
    std::string id = row.subItem(colID);
    {
        auto wizard = MakeWizard(*this);
        wizard->edtTaskName.setText("");
        wizard->WizardMode = "EDIT";
        wizard->TaskID = id;
        if (wizard->showModal() == IDOK)
            LoadTaskItem(id, row);
    }
    UpdateTaskActions();
}

void TfrmMain::acDuplicateExecute() {
    winui::ListItem row = lvTask.selected();
    if (!row.valid())
        return;
    {
        auto wizard = MakeWizard(*this);
        wizard->edtTaskName.setText(row.caption() + " Duplicate Task");
        wizard->WizardMode = "DUPLICATE";
        wizard->TaskID = row.subItem(colID);
        if (wizard->showModal() == IDOK)
            LoadTaskItem(wizard->TaskID, winui::ListItem());
    }
    UpdateTaskCount();
    UpdateTaskActions();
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
    // The paths first: a row without an ID stays, and touches no file.
    const std::string files[] = {TaskFilePath(WorkDir, ID), CommandFilePath(WorkDir, ID),
                                 ConfFilePath(WorkDir, ID), LogFilePath(WorkDir, ID)};
    // The job goes next: when the Task Scheduler refuses, the error ends the
    // action with the row and the files still there, and the job does not go
    // on starting a task that is gone.
    if (!scheName.empty())
        dmJclTaskSche->DeleteJob(scheName);
    releaseRunFrame(row);
    lvTask.remove(row);
    for (const std::string &file : files)
        DeleteFileIfExists(file);
}

void TfrmMain::setSelectedJobEnabled(bool enable) {
    winui::ListItem row = lvTask.selected();
    if (!row.valid())
        return;
    const std::string ID = row.subItem(colID);
    const std::string scheName = row.subItem(colScheName);
    if (scheName.empty())
        return;
    const char *question =
        enable ? "Are you sure you want to activate the schedule trigger for this task?"
               : "Are you sure you want to deactivate the schedule trigger for this task?";
    // Goes on unless the answer is No.
    if (winui::MessageDlg(question, winui::DlgType::Confirmation, winui::BoxButtons::YesNo) == IDNO)
        return;
    if (enable)
        dmJclTaskSche->EnableJob(scheName);
    else
        dmJclTaskSche->DisableJob(scheName);
    LoadTaskItem(ID, row);
}

void TfrmMain::acEnableExecute() {
    setSelectedJobEnabled(true);
}

void TfrmMain::acDisableExecute() {
    setSelectedJobEnabled(false);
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

void TfrmMain::acSettingsExecute() {
    auto form = std::make_unique<TfrmSettings>(this);
    form->showModal();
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

void TfrmMain::acAboutExecute() {
    ShowAbout();
}
