// New Task, Edit and Duplicate from the main window through the task wizard,
// for real: the wizard is shown (its show step loads the task), filled and
// walked page by page with its own buttons; the files it writes, the rows the
// window adds or rebuilds, the count, the actions and the job in Wine's Task
// Scheduler are checked; a new PEAP task then runs against the hostapd
// RADIUS server that scripts/peers.sh started.
#include "taskmanager/program/MainWindowTestFixture.h"
#include "taskmanager/program/WizardTestSteps.h"

#include "taskmanager/program/uTask.h"
#include "taskmanager/scheduler/ListViewRows.h"
#include "taskmanager/taskfiles/uTaskFiles.h"
#include "taskmanager/taskfiles/uTaskIni.h"
#include "testsupport/peers.h"
#include "winui/system.h"
#include "winui/textfile.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <map>

namespace {

using Files = std::map<std::string, std::string>;

// Every file of a folder with its contents.
Files FolderFiles(const std::string &folder) {
    Files files;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return files;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            files[found.cFileName] = ReadBytes(folder + found.cFileName);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return files;
}

// A click on a button, check box or radio button.
void Press(winui::Control &c) {
    SendMessageA(c.hwnd(), BM_CLICK, 0, 0);
    winui::app().processMessages();
}

class WizardActionTest : public MainWindowTest {
protected:
    // Answers the next modal form with the wizard shown in front (its show
    // step runs), handed to drive; the result is the wizard's own. Keeps the
    // wizard's window in wizardWindow.
    void OnWizard(std::function<void(TfrmTask &)> drive) {
        script.answer([this, drive](winui::ModalRequest &req) {
            auto *wizard = dynamic_cast<TfrmTask *>(req.form);
            EXPECT_NE(wizard, nullptr) << req.caption;
            if (!wizard)
                return IDCANCEL;
            wizardWindow = wizard->hwnd();
            EXPECT_EQ(GetWindow(wizard->hwnd(), GW_OWNER), form->hwnd());
            winui_test::ShowInFront(wizard->hwnd());
            drive(*wizard);
            ++wizardsSeen;
            return wizard->modalResult() ? wizard->modalResult() : IDCANCEL;
        });
    }
    // A complete task written as Finish writes it, with a job when scheduled.
    std::string SavedTask(const std::string &name, const std::string &ssid, bool scheduled) {
        const std::string id = NewTaskId();
        TaskContext ctx;
        ctx.WorkDir = WorkDir;
        ctx.ProgramDir = winui::ProgramFolder();
        TaskRecord r;
        r.WizardMode = "NEW";
        r.TaskID = id;
        r.edtTaskName = name;
        r.edtCreator = "ann";
        r.edtSecret = "testing123";
        r.edtSSID = ssid;
        r.edtIdentity = "user";
        r.edtPassword = "pw";
        r.rbSche = scheduled;
        EXPECT_EQ(SaveTask(r, ctx), 1);
        if (scheduled)
            MakeJob(JobNameOf(id), {TimeTrigger(TASK_TIME_TRIGGER_ONCE, 2031, 3, 4, 5, 6)});
        return id;
    }
    std::string TaskValue(const std::string &id, const char *section, const char *key) {
        return IniReadString(TaskFilePath(WorkDir, id), section, key, "<missing>");
    }
    // Every row's texts, in order.
    std::vector<std::vector<std::string>> AllRows() {
        std::vector<std::vector<std::string>> rows;
        for (int i = 0; i < form->lvTask.count(); ++i)
            rows.push_back(Texts(Row(i)));
        return rows;
    }
    std::string Count() { return form->StatusBar1.panelText(0); }

    int wizardsSeen = 0;
    HWND wizardWindow = nullptr;
};

// Made through the wizard and run from its new row to SUCCESS.
TEST_F(WizardActionTest, NewPeapTaskIsWrittenListedAndRunsAgainstTheRadiusServer) {
    std::map<std::string, std::string> peers = ReadPeers(TASK_PEERS_DIR);
    ASSERT_FALSE(peers["port"].empty())
        << "no " TASK_PEERS_DIR "/peers.txt: start the peers with 'bash scripts/peers.sh start'";
    const std::string other = SavedTask("other", "lab", false);
    WriteBytes(LogFilePath(WorkDir, other), "log of other\r\n");
    Open();
    Click(RowOf(other));
    const std::string logView = form->re_Log.text();
    ASSERT_NE(logView.find("log of other"), std::string::npos);

    std::string id;
    OnWizard([&](TfrmTask &w) {
        EXPECT_EQ(w.WizardMode, "NEW");
        EXPECT_EQ(w.pcTask.activePage(), &w.tsStart);
        EXPECT_EQ(w.edtTaskName.text(), "");
        EXPECT_FALSE(w.btnNext.enabled());
        EXPECT_EQ(w.edtCreator.text(), winui::WindowsUserName());
        EXPECT_FALSE(w.TaskID.empty());

        w.edtTaskName.setText("PEAP lab");
        Press(w.btnNext);
        w.sePort.setText(peers["port"]);
        w.edtSecret.setText(peers["secret"]);
        w.seTimeout.setText("5");
        Press(w.btnNext);
        w.edtSSID.setText("lab");
        w.cbxEAP.setItemIndex(FindItem(EapItems, "PEAP"));
        w.edtIdentity.setText("peap-user");
        w.edtPassword.setText("peap pass");
        w.edtCa_cert.setText(peers["ca_cert"]);
        Press(w.btnNext);
        EXPECT_TRUE(w.cbxEAP_PEAP.enabled());
        w.cbxEAP_PEAP.setItemIndex(FindItem(EapPeapItems, "EAP-MSCHAPV2"));
        Press(w.btnNext);
        EXPECT_EQ(w.btnNext.caption(), "&Finish");
        Press(w.btnNext);
        id = w.TaskID;
    });
    form->acNew.execute();
    ASSERT_EQ(wizardsSeen, 1);
    EXPECT_TRUE(script.seen().size() == 1) << script.seen().back().text;
    // The wizard is gone with the action.
    EXPECT_FALSE(IsWindow(wizardWindow));

    // The three files.
    EXPECT_EQ(TaskValue(id, "Task", "Name"), "PEAP lab");
    EXPECT_EQ(TaskValue(id, "Task", "ScheName"), "");
    EXPECT_EQ(TaskValue(id, "Network", "eap"), "PEAP");
    const std::string conf = ReadBytes(ConfFilePath(WorkDir, id));
    EXPECT_NE(conf.find("eap=PEAP\r\n"), std::string::npos) << conf;
    EXPECT_NE(conf.find("phase2=\"auth=MSCHAPV2\"\r\n"), std::string::npos) << conf;
    const std::string cmd = ReadBytes(CommandFilePath(WorkDir, id));
    EXPECT_NE(cmd.find(winui::ProgramFolder() + "eapol_test.exe"), std::string::npos) << cmd;
    EXPECT_NE(cmd.find(ConfFilePath(WorkDir, id)), std::string::npos) << cmd;

    // A new row at the end, selected, with the actions for an idle task run
    // by hand; the count follows; the Log View still shows what it showed.
    ASSERT_EQ(form->lvTask.count(), 2);
    winui::ListItem row = Row(1);
    EXPECT_EQ(form->lvTask.selected(), row);
    EXPECT_EQ(Texts(row),
              (std::vector<std::string>{"PEAP lab", "Run Manually", "Unknown", "Unknown",
                                        "Not Scheduled", winui::WindowsUserName(), id, ""}));
    EXPECT_EQ(Count(), "Task Number: 2");
    EXPECT_TRUE(form->acRun.enabled());
    EXPECT_TRUE(form->acProperties.enabled());
    EXPECT_TRUE(form->acDuplicate.enabled());
    EXPECT_FALSE(form->acEnable.enabled());
    EXPECT_EQ(form->re_Log.text(), logView);

    form->acRun.execute();
    EXPECT_EQ(row.imageIndex(), 1);
    // The real client's run: up to a minute on a busy machine.
    const DWORD start = GetTickCount();
    while (row.imageIndex() == 1 && GetTickCount() - start < 60000) {
        winui::app().processMessages();
        Sleep(1);
    }
    ASSERT_EQ(row.imageIndex(), 0);
    const std::vector<std::string> log = winui::SplitRows(ReadBytes(LogFilePath(WorkDir, id)));
    ASSERT_GE(log.size(), 4u);
    EXPECT_EQ(log[log.size() - 4], "SUCCESS");
    EXPECT_NE(log[log.size() - 3].find("[PEAP lab] Finished"), std::string::npos);
    EXPECT_NE(row.subItem(colLastRunTime), "Unknown");
}

TEST_F(WizardActionTest, EditRebuildsTheSelectedRowAndCanScheduleTheTask) {
    const std::string first = SavedTask("first", "lab", false);
    const std::string id = SavedTask("second", "lab", false);
    Open();
    Click(RowOf(id));
    const int index = RowOf(id).index();
    const std::vector<std::string> firstRow = Texts(RowOf(first));

    std::string listed;
    script.clear();
    OnWizard([&](TfrmTask &w) {
        EXPECT_EQ(w.WizardMode, "EDIT");
        EXPECT_EQ(w.TaskID, id);
        // The show step loaded the task.
        EXPECT_EQ(w.edtTaskName.text(), "second");
        EXPECT_EQ(w.edtCreator.text(), "ann");
        EXPECT_EQ(w.edtSecret.text(), "testing123");
        EXPECT_TRUE(w.rbManually.checked());
        w.edtTaskName.setText("second, renamed");
        ASSERT_TRUE(NextToScheduler(w));
        // Schedule it: the job property sheet is answered OK.
        Press(w.rbSche);
        EXPECT_FALSE(w.btnNext.enabled());
        script.answer(IDOK);
        Press(w.btnSche);
        ASSERT_EQ(w.lvSche.count(), 1);
        listed = ListCellText(w.lvSche.hwnd(), 0, 0);
        EXPECT_EQ(w.btnSche.caption(), "Eidt Schedule...");
        Press(w.btnNext);
    });
    form->acProperties.execute();
    ASSERT_EQ(wizardsSeen, 1);

    // The same row, rebuilt from the rewritten file and the new job.
    EXPECT_EQ(form->lvTask.count(), 2);
    winui::ListItem row = Row(index);
    EXPECT_EQ(form->lvTask.selected(), row);
    EXPECT_EQ(row.caption(), "second, renamed");
    EXPECT_EQ(row.subItem(colID), id);
    EXPECT_EQ(row.subItem(colScheName), JobNameOf(id));
    EXPECT_FALSE(listed.empty());
    EXPECT_EQ(row.subItem(colSchedule), listed);
    EXPECT_EQ(row.subItem(colCreator), "ann");
    EXPECT_EQ(TaskValue(id, "Task", "Name"), "second, renamed");
    EXPECT_EQ(TaskValue(id, "Task", "ScheName"), JobNameOf(id));
    EXPECT_TRUE(SavedJob(JobNameOf(id)));
    EXPECT_EQ(Texts(RowOf(first)), firstRow);
    // The actions follow the scheduled row.
    EXPECT_TRUE(form->acEnable.enabled());
    EXPECT_TRUE(form->acDisable.enabled());
    EXPECT_EQ(Count(), "Task Number: 2");
}

// Edit's Finish when the task's files cannot take the save: the task started
// by a hand-over while the wizard is open (cmd.exe then holds its command
// file), or a configuration file that is read-only. Finish writes none of
// the three files, says why, and leaves the wizard open with the user's
// edits; once the cause is gone, Finish saves them and the row follows.
TEST_F(WizardActionTest, EditFinishWritesNothingUntilTheTasksFilesCanTakeTheSave) {
    std::string id;
    const struct {
        const char *name;
        // Makes the cause while the wizard is open, and takes it away.
        std::function<void()> cause, removeCause;
        winui::BoxIcon icon;
        std::string text; // what the box says, at its start
    } cases[] = {
        {"started by a hand-over",
         [&] {
             COPYDATASTRUCT data{0, static_cast<DWORD>(id.size() + 1),
                                 const_cast<char *>(id.c_str())};
             SendMessageA(form->hwnd(), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
             ASSERT_TRUE(PumpUntil([&] { return RowOf(id).imageIndex() == 1; }));
         },
         [&] {
             form->StopTask(RowOf(id));
             ASSERT_TRUE(PumpUntil([&] { return !form->AnyTaskRunning(); }));
         },
         winui::BoxIcon::Warning, "The task is running now"},
        {"configuration file read-only",
         [&] { SetFileAttributesA(ConfFilePath(WorkDir, id).c_str(), FILE_ATTRIBUTE_READONLY); },
         [&] { SetFileAttributesA(ConfFilePath(WorkDir, id).c_str(), FILE_ATTRIBUTE_NORMAL); },
         winui::BoxIcon::Error, "Cannot create file \""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        id = SavedTask("lab", "lab", false);
        // A run lasts until it is stopped.
        WriteLastingCommandFile(WorkDir, id);
        Open();
        Click(RowOf(id));
        const Files before = FolderFiles(WorkDir + "Tasks\\");
        script.clear();
        OnWizard([&](TfrmTask &w) {
            c.cause();
            w.edtTaskName.setText("lab, renamed");
            w.edtIP.setText("10.9.9.9");
            ASSERT_TRUE(NextToScheduler(w));
            Press(w.btnNext); // Finish
            ASSERT_EQ(script.seen().size(), 1u);
            EXPECT_EQ(script.seen()[0].icon, c.icon);
            EXPECT_EQ(script.seen()[0].text.rfind(c.text, 0), 0u) << script.seen()[0].text;
            EXPECT_EQ(w.modalResult(), 0);
            EXPECT_EQ(w.pcTask.activePage(), &w.tsSche);
            EXPECT_EQ(w.edtTaskName.text(), "lab, renamed");
            EXPECT_EQ(FolderFiles(WorkDir + "Tasks\\"), before);
            EXPECT_EQ(RowOf(id).caption(), "lab");

            c.removeCause();
            Press(w.btnNext);
            EXPECT_EQ(w.modalResult(), IDOK);
        });
        form->acProperties.execute();
        EXPECT_EQ(script.seen().size(), 2u);
        EXPECT_EQ(RowOf(id).caption(), "lab, renamed");
        EXPECT_EQ(TaskValue(id, "Task", "Name"), "lab, renamed");
        const std::string cmd = ReadBytes(CommandFilePath(WorkDir, id));
        EXPECT_NE(cmd.find("-a\"10.9.9.9\""), std::string::npos) << cmd;
        form.reset();
    }
    EXPECT_EQ(wizardsSeen, 2);
}

TEST_F(WizardActionTest, DuplicateAddsANewTaskAndLeavesTheSourceAndItsJob) {
    const std::string source = SavedTask("Lab test", "lab-ssid", true);
    Open();
    Click(RowOf(source));
    const std::vector<std::string> sourceRow = Texts(RowOf(source));
    const std::string sourceFile = ReadBytes(TaskFilePath(WorkDir, source));

    std::string id;
    script.clear();
    OnWizard([&](TfrmTask &w) {
        EXPECT_EQ(w.WizardMode, "DUPLICATE");
        EXPECT_EQ(w.edtTaskName.text(), "Lab test Duplicate Task");
        EXPECT_NE(w.TaskID, source);
        EXPECT_EQ(w.edtSSID.text(), "lab-ssid");
        ASSERT_TRUE(NextToScheduler(w));
        // The copy needs a job of its own or the manual choice.
        EXPECT_TRUE(w.rbSche.checked());
        EXPECT_EQ(w.lvSche.count(), 0);
        EXPECT_FALSE(w.btnNext.enabled());
        Press(w.rbManually);
        EXPECT_TRUE(w.btnNext.enabled());
        Press(w.btnNext);
        id = w.TaskID;
    });
    form->acDuplicate.execute();
    ASSERT_EQ(wizardsSeen, 1);
    ASSERT_FALSE(id.empty());

    ASSERT_EQ(form->lvTask.count(), 2);
    winui::ListItem row = Row(1);
    EXPECT_EQ(form->lvTask.selected(), row);
    EXPECT_EQ(row.caption(), "Lab test Duplicate Task");
    EXPECT_EQ(row.subItem(colID), id);
    EXPECT_EQ(row.subItem(colSchedule), "Run Manually");
    EXPECT_EQ(Count(), "Task Number: 2");
    EXPECT_TRUE(form->acRun.enabled());
    EXPECT_FALSE(form->acEnable.enabled());
    EXPECT_EQ(TaskValue(id, "Network", "ssid"), "lab-ssid");
    EXPECT_TRUE(FileExists(CommandFilePath(WorkDir, id)));
    EXPECT_TRUE(FileExists(ConfFilePath(WorkDir, id)));
    // The source is untouched, its job too.
    EXPECT_EQ(Texts(RowOf(source)), sourceRow);
    EXPECT_EQ(ReadBytes(TaskFilePath(WorkDir, source)), sourceFile);
    EXPECT_EQ(JobsNamed(JobNameOf(source)), 1);
}

TEST_F(WizardActionTest, CancelOnAnyPageAddsChangesAndWritesNothing) {
    const std::string id = SavedTask("kept", "lab", false);
    Open();
    const struct {
        const char *name;
        winui::Action TfrmMain::*action;
        int pages; // Next pressed before Cancel
    } cases[] = {{"New on Start", &TfrmMain::acNew, 0},
                 {"Edit on Scheduler", &TfrmMain::acProperties, 4},
                 {"Duplicate on Network Options", &TfrmMain::acDuplicate, 2}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Click(RowOf(id));
        const auto rows = AllRows();
        const Files tasks = FolderFiles(WorkDir + "Tasks\\");
        form->StatusBar1.setPanelText(0, "");
        script.clear();
        OnWizard([&](TfrmTask &w) {
            w.edtTaskName.setText("typed, then cancelled");
            w.edtSecret.setText("s");
            w.edtSSID.setText("x");
            w.edtIdentity.setText("u");
            w.edtPassword.setText("p");
            for (int i = 0; i < c.pages; ++i)
                Press(w.btnNext);
            EXPECT_EQ(w.pcTask.activePage(), w.pcTask.page(c.pages));
            Press(w.btnCancel);
            EXPECT_EQ(w.modalResult(), IDCANCEL);
        });
        (form.get()->*c.action).execute();
        EXPECT_EQ(script.seen().size(), 1u);
        EXPECT_FALSE(IsWindow(wizardWindow));
        EXPECT_EQ(AllRows(), rows);
        EXPECT_EQ(FolderFiles(WorkDir + "Tasks\\"), tasks);
        // New and Duplicate rewrite the count; Edit leaves it.
        EXPECT_EQ(Count(), c.action == &TfrmMain::acProperties ? "" : "Task Number: 1");
    }
    EXPECT_EQ(wizardsSeen, 3);
}

} // namespace
