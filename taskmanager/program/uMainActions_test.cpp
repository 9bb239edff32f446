// The task actions on the selected row: Delete, Enable and Disable with
// their confirmations answered both ways, Run and Stop on stale states,
// Help Contents and Home Page through the shell.
#include "taskmanager/program/MainWindowTestFixture.h"

#include "taskmanager/program/uLinks.h"
#include "winui/textconv.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace {

// The task's four files.
std::vector<std::string> TaskFiles(const std::string &workDir, const std::string &id) {
    return {workDir + "Tasks\\" + id + ".txt", workDir + "Tasks\\" + id + ".cmd",
            workDir + "Tasks\\" + id + ".conf", workDir + "Log\\" + id + ".txt"};
}

bool JobDisabled(const JobRef &job) {
    return job && (job->Flags() & TASK_FLAG_DISABLED) != 0;
}

class TaskActionTest : public MainWindowTest {
protected:
    // A scheduled task with all four files, and a task run by hand.
    void SetUp() override {
        MainWindowTest::SetUp();
        scheduled =
            ScheduledTask("scheduled", {TimeTrigger(TASK_TIME_TRIGGER_ONCE, 2031, 3, 4, 5, 6)});
        for (const std::string &f : TaskFiles(dir.WorkDir(), scheduled))
            if (!FileExists(f))
                WriteBytes(f, "x");
        WriteTask(dir.WorkDir(), "90", {{"Name", "by hand"}});
        WriteBytes(dir.WorkDir() + "Log\\90.txt", "log of 90\r\n");
        Open();
        script.clear();
    }
    std::string scheduled;
};

TEST_F(TaskActionTest, DeleteAsksAndRemovesRowFilesAndJobOnlyOnYes) {
    const struct {
        const char *name;
        int answer;
        bool deleted;
    } cases[] = {{"No", IDNO, false}, {"closed", IDCANCEL, false}, {"Yes", IDYES, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        script.clear();
        Click(RowOf(scheduled));
        script.answer(c.answer);
        form->acDelete.execute();
        ASSERT_EQ(script.seen().size(), 1u);
        EXPECT_EQ(script.seen()[0].text, "Are you sure you want to delete the selected task?");
        EXPECT_EQ(script.seen()[0].caption, "Confirm");
        EXPECT_EQ(script.seen()[0].icon, winui::BoxIcon::Question);
        EXPECT_EQ(script.seen()[0].buttons, winui::BoxButtons::YesNo);
        EXPECT_EQ(script.seen()[0].defaultAnswer, IDYES);
        EXPECT_EQ(RowOf(scheduled).valid(), !c.deleted);
        for (const std::string &f : TaskFiles(dir.WorkDir(), scheduled))
            EXPECT_EQ(FileExists(f), !c.deleted) << f;
        EXPECT_EQ(JobsNamed(JobNameOf(scheduled)), c.deleted ? 0 : 1);
        EXPECT_EQ(form->StatusBar1.panelText(0), c.deleted ? "Task Number: 1" : "Task Number: 2");
    }
    // Nothing selected afterwards: every row action off; the log pane kept
    // what it showed.
    EXPECT_FALSE(form->lvTask.selected().valid());
    EXPECT_FALSE(form->acRun.enabled());
    EXPECT_FALSE(form->acDelete.enabled());
    EXPECT_TRUE(form->acNew.enabled());
    EXPECT_TRUE(RowOf("90").valid());
}

// The Task Scheduler refuses to delete the job (another user's job): the
// refusal shows in the default error box, and the row, the files and the job
// all stay, so that the task can still be seen and its job is not left
// starting a task that is gone.
TEST_F(TaskActionTest, DeleteRefusedByTheTaskSchedulerKeepsRowFilesAndJob) {
    Click(RowOf(scheduled));
    UndeletableJob refused(JobNameOf(scheduled));
    script.answer(IDYES);
    form->acDelete.execute();
    ASSERT_EQ(script.seen().size(), 2u);
    EXPECT_EQ(script.seen()[1].icon, winui::BoxIcon::Error);
    EXPECT_EQ(script.seen()[1].caption, winui::app().title());
    EXPECT_EQ(script.seen()[1].text.find("The scheduled job \"" + JobNameOf(scheduled) +
                                         "\" cannot be deleted"),
              0u);
    EXPECT_TRUE(RowOf(scheduled).valid());
    for (const std::string &f : TaskFiles(dir.WorkDir(), scheduled))
        EXPECT_TRUE(FileExists(f)) << f;
    EXPECT_EQ(JobsNamed(JobNameOf(scheduled)), 1);
    EXPECT_EQ(form->lvTask.count(), 2);
}

// A task file lies in a folder every user can write, so its ScheName may
// name any job. Only the task's own job name ("Kestrovane - " + ID, in any
// case) is the task's job; for any other name the row names no job, and
// Enable, Disable and Delete leave the job it names alone.
TEST_F(TaskActionTest, OnlyTheJobOfTheTasksOwnIdIsTheTasksJob) {
    const std::string other = NewTaskId(); // another task's job
    MakeJob(JobNameOf(other), {TimeTrigger(TASK_TIME_TRIGGER_ONCE, 2031, 3, 4, 5, 6)});
    const struct {
        const char *name;
        std::string id;
        std::string scheName;
        bool own;
    } cases[] = {
        {"another task's job", NewTaskId(), JobNameOf(other), false},
        {"another task's job in other case", NewTaskId(), "KESTROVANE - " + other, false},
        {"the task's own job in other case", NewTaskId(), "kestrovane - ", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string scheName = c.own ? c.scheName + c.id : c.scheName;
        if (c.own)
            MakeJob(JobNameOf(c.id), {TimeTrigger(TASK_TIME_TRIGGER_ONCE, 2031, 3, 4, 5, 6)});
        WriteTask(dir.WorkDir(), c.id, {{"Name", c.name}, {"ScheName", scheName}});
        form->LoadTaskItem(c.id, winui::ListItem());
        Click(RowOf(c.id));
        const std::vector<std::string> texts = Texts(RowOf(c.id));
        if (c.own) {
            EXPECT_EQ(texts[4], "Has Not Run");
            EXPECT_EQ(texts[7], scheName);
        } else {
            EXPECT_EQ(texts, std::vector<std::string>({c.name, "Scheduled is invalid", "Unknown",
                                                       "Unknown", "Unknown", "", c.id, ""}));
        }
        EXPECT_EQ(form->acEnable.enabled(), c.own);
        EXPECT_EQ(form->acDisable.enabled(), c.own);

        // Even from stale states, with every box answered Yes.
        script.clear();
        script.answer(IDYES);
        script.answer(IDYES);
        form->acDisable.setEnabled(true);
        form->acDisable.execute();
        EXPECT_EQ(JobDisabled(SavedJob(JobNameOf(c.own ? c.id : other))), c.own);
        form->acEnable.setEnabled(true);
        form->acEnable.execute();
        EXPECT_EQ(script.seen().size(), c.own ? 2u : 0u);
        script.clear();
        script.answer(IDYES);
        form->acDelete.execute();
        EXPECT_FALSE(RowOf(c.id).valid());
        EXPECT_FALSE(FileExists(dir.WorkDir() + "Tasks\\" + c.id + ".txt"));
        EXPECT_EQ(JobsNamed(JobNameOf(c.id)), 0);
        EXPECT_EQ(JobsNamed(JobNameOf(other)), 1);
        EXPECT_FALSE(JobDisabled(SavedJob(JobNameOf(other))));
    }
}

TEST_F(TaskActionTest, DeleteOfATaskRunByHandTouchesNoJobAndSkipsMissingFiles) {
    Click(RowOf("90"));
    script.answer(IDYES);
    form->acDelete.execute();
    EXPECT_FALSE(RowOf("90").valid());
    for (const std::string &f : TaskFiles(dir.WorkDir(), "90"))
        EXPECT_FALSE(FileExists(f)) << f;
    EXPECT_EQ(JobsNamed(JobNameOf(scheduled)), 1);
    EXPECT_EQ(script.seen().size(), 1u);
}

TEST_F(TaskActionTest, DeleteRefusesARowThatStartedWhileTheBoxWasOpen) {
    Click(RowOf(scheduled));
    script.answer([&](winui::ModalRequest &) {
        // A scheduled start arrives while the box is open.
        form->RunScheduledTask(scheduled);
        return IDYES;
    });
    form->acDelete.execute();
    winui::ListItem row = RowOf(scheduled);
    ASSERT_TRUE(row.valid());
    EXPECT_EQ(row.imageIndex(), 1);
    for (const std::string &f : TaskFiles(dir.WorkDir(), scheduled))
        EXPECT_TRUE(FileExists(f)) << f;
    EXPECT_EQ(JobsNamed(JobNameOf(scheduled)), 1);
}

// A Task Scheduler error while a row loads (New, Duplicate, Edit, Enable,
// Disable) ends the load before the list changes: once it left a row with
// a caption but no ID, and Delete on that row went for Tasks\.txt.
TEST_F(TaskActionTest, ARowIsWholeOrNotThereWhenItsJobCannotBeRead) {
    const std::string other =
        ScheduledTask("other", {TimeTrigger(TASK_TIME_TRIGGER_ONCE, 2031, 3, 4, 5, 6)});
    const std::vector<std::string> before = Texts(RowOf(scheduled));
    const int rows = form->lvTask.count(), pages = form->pcLog.pageCount();
    // The connection to the Task Scheduler is gone.
    std::unique_ptr<TJclTaskSchedule> connection = std::move(dm->TaskSchedule);
    EXPECT_THROW(form->LoadTaskItem(other, winui::ListItem()), TaskSchedulerError);
    EXPECT_THROW(form->LoadTaskItem(scheduled, RowOf(scheduled)), TaskSchedulerError);
    dm->TaskSchedule = std::move(connection);
    EXPECT_EQ(form->lvTask.count(), rows);
    EXPECT_EQ(form->pcLog.pageCount(), pages);
    EXPECT_EQ(Texts(RowOf(scheduled)), before);
    for (int i = 0; i < form->lvTask.count(); ++i)
        EXPECT_NE(Row(i).subItem(colID), "") << i;
}

// Should a row ever lack its ID, no action makes a path of it.
TEST_F(TaskActionTest, DeleteOfARowWithoutIdTouchesNoFile) {
    const std::string noTask = dir.WorkDir() + "Tasks\\.txt";
    WriteBytes(noTask, "not a task");
    winui::ListItem bare = form->lvTask.add("bare");
    form->lvTask.setSelected(bare);
    form->UpdateTaskActions();
    script.answer(IDYES);
    form->acDelete.execute();
    ASSERT_EQ(script.seen().size(), 2u);
    EXPECT_EQ(script.seen()[1].icon, winui::BoxIcon::Error);
    EXPECT_EQ(script.seen()[1].text, "The task has no ID, so it has no files.");
    EXPECT_TRUE(bare.valid());
    EXPECT_EQ(ReadBytes(noTask), "not a task");
}

TEST_F(TaskActionTest, DeleteWithNoRowSelectedAsksNothing) {
    form->lvTask.setSelected(winui::ListItem());
    form->acDelete.setEnabled(true); // a stale state
    form->acDelete.execute();
    EXPECT_TRUE(script.seen().empty());
    EXPECT_EQ(form->lvTask.count(), 2);
    EXPECT_FALSE(form->acDelete.enabled());
}

TEST_F(TaskActionTest, EnableAndDisableAskAndGoOnUnlessTheAnswerIsNo) {
    const struct {
        const char *name;
        bool disable;
        int answer;
        bool disabledAfter;
    } cases[] = {
        {"Disable, No", true, IDNO, false},
        {"Disable, Yes", true, IDYES, true},
        {"Enable, No", false, IDNO, true},
        {"Enable, Yes", false, IDYES, false},
    };
    Click(RowOf(scheduled));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        script.clear();
        script.answer(c.answer);
        (c.disable ? form->acDisable : form->acEnable).execute();
        ASSERT_EQ(script.seen().size(), 1u);
        EXPECT_EQ(script.seen()[0].text,
                  c.disable
                      ? "Are you sure you want to deactivate the schedule trigger for this task?"
                      : "Are you sure you want to activate the schedule trigger for this task?");
        EXPECT_EQ(script.seen()[0].caption, "Confirm");
        EXPECT_EQ(JobDisabled(SavedJob(JobNameOf(scheduled))), c.disabledAfter);
        winui::ListItem row = RowOf(scheduled);
        EXPECT_EQ(row.subItem(colScheduleStatus), c.disabledAfter ? "Disabled" : "Has Not Run");
        EXPECT_EQ(form->lvTask.selected(), row);
    }
}

TEST_F(TaskActionTest, EnableAndDisableOfARowWithoutJobShowNoBox) {
    Click(RowOf("90"));
    form->acEnable.setEnabled(true); // stale states
    form->acDisable.setEnabled(true);
    form->acEnable.execute();
    form->acDisable.execute();
    EXPECT_TRUE(script.seen().empty());
}

TEST_F(TaskActionTest, EnableOfAJobThatVanishedRebuildsTheRowAsInvalid) {
    Click(RowOf(scheduled));
    dm->TaskSchedule->Scheduler()->Delete(winui::AnsiToWide(JobNameOf(scheduled)).c_str());
    script.answer(IDYES);
    form->acEnable.execute();
    winui::ListItem row = RowOf(scheduled);
    EXPECT_EQ(row.subItem(colSchedule), "Scheduled is invalid");
    EXPECT_EQ(row.subItem(colScheName), "");
}

TEST_F(TaskActionTest, RunAndStopActOnlyOnTheRowsStateNow) {
    winui::ListItem row = RowOf("90");
    Click(row);
    EXPECT_TRUE(form->acRun.enabled());
    // A right-click then selects a running row: Run does nothing to it.
    winui::ListItem other = RowOf(scheduled);
    other.setImageIndex(1);
    form->lvTask.setSelected(other);
    form->acRun.execute();
    EXPECT_EQ(other.imageIndex(), 1);
    EXPECT_FALSE(form->acRun.enabled());
    EXPECT_TRUE(form->acStop.enabled());
    other.setImageIndex(0);

    form->lvTask.setSelected(row);
    form->acStop.setEnabled(true); // stale
    form->acStop.execute();        // idle: left alone
    EXPECT_EQ(row.imageIndex(), 0);
    EXPECT_TRUE(form->acRun.enabled());

    form->acRun.execute();
    EXPECT_EQ(row.imageIndex(), 1);
    EXPECT_FALSE(form->acRun.enabled());
    EXPECT_TRUE(form->acStop.enabled());
    EXPECT_FALSE(form->acDelete.enabled());
    form->acStop.execute();
    ASSERT_TRUE(PumpUntil([&] { return row.imageIndex() == 0; }));
}

// What the session's browser stand-in noted as opened (scripts/
// wine-session.sh): BUILD_DIR + "/wine-browser.log" on the Unix side.
std::string BrowserLogPath() {
    const char *build = getenv("BUILD_DIR");
    if (!build || !*build)
        return "";
    std::string path = std::string("Z:") + build + "/wine-browser.log";
    for (char &c : path)
        if (c == '/')
            c = '\\';
    return path;
}

TEST_F(TaskActionTest, HomePageOpensTheOneAddress) {
    const std::string log = BrowserLogPath();
    if (log.empty())
        GTEST_SKIP() << "no browser stand-in in this session";
    const std::string before = ReadBytes(log);
    form->acHomePage.execute();
    std::string after;
    EXPECT_TRUE(PumpUntil([&] {
        after = ReadBytes(log);
        return after != before && after.find(HomePageAddress) != std::string::npos;
    })) << after;
}

TEST_F(TaskActionTest, HelpContentsWithoutAHelpFileShowsNothing) {
    form->acHelpContents.execute();
    EXPECT_TRUE(script.seen().empty());
}

TEST_F(TaskActionTest, WizardAndDialogActionsAreThereAndEnabled) {
    for (winui::Action *a : {&form->acNew, &form->acSettings, &form->acAbout}) {
        EXPECT_TRUE(a->enabled());
        EXPECT_TRUE(a->execute());
    }
    EXPECT_EQ(form->acNew.caption(), "New Task");
    EXPECT_EQ(form->acProperties.caption(), "Edit");
    EXPECT_EQ(form->acDuplicate.caption(), "Duplicate");
}

} // namespace
