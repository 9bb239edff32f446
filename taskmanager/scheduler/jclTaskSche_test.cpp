// The scheduler module against Wine's real Task Scheduler.
#include "taskmanager/scheduler/SchedulerTestFixture.h"
#include "taskmanager/scheduler/TriggerText.h"
#include "winui/system.h"
#include "winui/textconv.h"

#include <commctrl.h>

#include <gtest/gtest.h>

namespace {

// A day well ahead, so that a "once" trigger on it is still to come.
const WORD FutureYear = 2031;

} // namespace

// ---------------------------------------------------------------------------
// Texts

TEST(FormatRunTime, NeverMidnightAndFullTimes) {
    struct Case {
        SYSTEMTIME time;
        const char *text;
    } cases[] = {
        {SYSTEMTIME{}, "Never"},
        {SystemTime(0, 5, 3, 10, 0, 0), "Never"},
        {SystemTime(2026, 12, 17, 0, 0, 0), "12/17/2026"},
        {SystemTime(2026, 12, 17, 0, 0, 0, 999), "12/17/2026"}, // milliseconds disregarded
        {SystemTime(2026, 12, 17, 0, 0, 1), "12/17/2026 12:00:01 AM"},
        {SystemTime(2026, 12, 17, 0, 1, 0), "12/17/2026 12:01:00 AM"},
        {SystemTime(2026, 12, 17, 10, 5, 3), "12/17/2026 10:05:03 AM"},
        {SystemTime(2027, 1, 2, 23, 59, 59), "1/2/2027 11:59:59 PM"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TdmJclTaskSche::FormatRunTime(c.time), c.text) << c.text;
}

// The disabled flag is tested before the status code. TASK_FLAG_DISABLED reads "Disabled" even
// beside SCHED_S_TASK_RUNNING, while SCHED_S_TASK_DISABLED without the flag falls through to
// "Unknown", as do TERMINATED, S_OK and E_FAIL.
TEST(StatusText, FlagFirstThenStatus) {
    struct Case {
        DWORD flags;
        HRESULT status;
        const char *text;
    } cases[] = {
        {TASK_FLAG_DISABLED, SCHED_S_TASK_READY, "Disabled"},
        {TASK_FLAG_DISABLED | DefaultJobFlags, SCHED_S_TASK_RUNNING, "Disabled"},
        {0, SCHED_S_TASK_READY, "Ready"},
        {DefaultJobFlags, SCHED_S_TASK_RUNNING, "Running"},
        {0, SCHED_S_TASK_NOT_SCHEDULED, "Not Scheduled"},
        {0, SCHED_S_TASK_HAS_NOT_RUN, "Has Not Run"},
        {0, SCHED_S_TASK_NO_MORE_RUNS, "No more runs scheduled"},
        {0, SCHED_S_TASK_NO_VALID_TRIGGERS,
         "No triggers or the existing triggers are disabled or not set"},
        {0, SCHED_S_TASK_DISABLED, "Unknown"}, // only the flag reads "Disabled"
        {0, SCHED_S_TASK_TERMINATED, "Unknown"},
        {0, S_OK, "Unknown"},
        {0, E_FAIL, "Unknown"},
    };
    // Status codes are streamed in hex on failure, the form in which HRESULTs are usually read.
    for (const Case &c : cases)
        EXPECT_STREQ(StatusTextOf(c.flags, c.status), c.text) << std::hex << c.status;
}

// ---------------------------------------------------------------------------
// Job list and the job name rule

TEST_F(SchedulerTest, RefreshListsJobsByEnumeratedName) {
    // Each test takes a fresh task id, so its job cannot collide with jobs other tests leave in
    // the shared Task Scheduler.
    std::string name = JobNameOf(NewTaskId());
    MakeJob(name, {TimeTrigger(TASK_TIME_TRIGGER_ONCE, FutureYear, 1, 2, 10, 0)});
    // Refresh comes before Find because Find looks only in the list built by the last Refresh, as
    // DeleteJobUsesTheListAsLastRefreshed shows.
    dm->TaskSchedule->Refresh();
    JobRef job = dm->TaskSchedule->Find(name);
    ASSERT_TRUE(job);
    // The enumerated name keeps the ".job" ending, while Find is given the bare name.
    EXPECT_EQ(job->TaskName(), name + ".job");
    EXPECT_EQ(job->TriggerCount(), 1);
    EXPECT_EQ(job->TriggerText(0), "At 10:00 AM on 1/2/2031");
    EXPECT_EQ(job->NextRunTime().wYear, FutureYear);
    // A zero year is the value FormatRunTime reads as "Never"; here it marks a job that has not
    // run yet.
    EXPECT_EQ(job->MostRecentRunTime().wYear, 0); // never ran
}

TEST_F(SchedulerTest, NamesMatchWithoutRegardToCase) {
    std::string id = NewTaskId();
    // Saved in another case than the lookups use.
    MakeJob("KESTROVANE - " + id, {TimeTrigger(TASK_TIME_TRIGGER_ONCE, FutureYear, 3, 4, 5, 6)});
    // The job was saved in upper case, and these three spellings differ from it only in case.
    const std::string lookups[] = {"Kestrovane - " + id, "kestrovane - " + id,
                                   "KESTROVANE - " + id};
    for (const std::string &name : lookups) {
        EXPECT_TRUE(dm->FindJob(name)) << name;
        EXPECT_EQ(dm->NextRunTimeText(name), "3/4/2031 5:06:00 AM") << name;
        // LoadSchedule writes into TriggerListView. Rows() staying at 1 after each pass shows that
        // a load replaces the rows rather than appending to them.
        dm->TriggerListView = list;
        EXPECT_TRUE(dm->LoadSchedule(name)) << name;
        EXPECT_EQ(Rows(), 1);
    }
    // Only the whole name plus ".job" counts.
    EXPECT_FALSE(dm->FindJob("Kestrovane - " + id + "0"));
    // Dropping the first character of the id misses as well, so a suffix is not enough either.
    EXPECT_FALSE(dm->FindJob("Kestrovane - " + id.substr(1)));

    // Disable and enable take names in other cases too. SavedJob reads the flags back from the
    // Task Scheduler, not from the module's list.
    EXPECT_TRUE(dm->DisableJob("kestrovane - " + id));
    EXPECT_TRUE(SavedJob(JobNameOf(id))->Flags() & TASK_FLAG_DISABLED);
    EXPECT_TRUE(dm->EnableJob("Kestrovane - " + id));
    EXPECT_FALSE(SavedJob(JobNameOf(id))->Flags() & TASK_FLAG_DISABLED);

    // DeleteJob searches the list as last refreshed, so the job is listed again here before the
    // delete.
    dm->TaskSchedule->Refresh();
    EXPECT_TRUE(dm->DeleteJob("kestrovane - " + id));
    // JobsNamed counts jobs in the Task Scheduler itself, so zero means the job file is gone.
    EXPECT_EQ(JobsNamed(JobNameOf(id)), 0);
}

TEST_F(SchedulerTest, MissingJobChangesNothing) {
    std::string name = JobNameOf(NewTaskId());
    dm->TriggerListView = list;
    // A row is put in beforehand, so that any call that cleared or refilled the list would show in
    // the checks below.
    AddListRow("untouched", "");
    EXPECT_FALSE(dm->FindJob(name));
    EXPECT_EQ(dm->NextRunTimeText(name), "");
    EXPECT_FALSE(dm->DisableJob(name));
    EXPECT_FALSE(dm->EnableJob(name));
    EXPECT_FALSE(dm->DeleteJob(name));
    EXPECT_FALSE(dm->LoadSchedule(name));
    EXPECT_EQ(Rows(), 1);
    EXPECT_EQ(Cell(0, 0), "untouched");
    EXPECT_EQ(JobsNamed(name), 0);
    // An empty script log means none of these calls opened a box or a form.
    EXPECT_TRUE(script.seen().empty());
}

TEST_F(SchedulerTest, DisableAndEnableKeepOtherFlags) {
    std::string name = JobNameOf(NewTaskId());
    // These flags are not DefaultJobFlags, so any change a call makes to the other bits would
    // show.
    const DWORD flags = TASK_FLAG_SYSTEM_REQUIRED | TASK_FLAG_DELETE_WHEN_DONE;
    MakeJob(name, {TimeTrigger(TASK_TIME_TRIGGER_DAILY, FutureYear, 1, 1, 8, 0)}, flags);
    EXPECT_TRUE(dm->DisableJob(name));
    // Disabling ORs TASK_FLAG_DISABLED into the saved flags and leaves SYSTEM_REQUIRED and
    // DELETE_WHEN_DONE as they were.
    EXPECT_EQ(SavedJob(name)->Flags(), flags | TASK_FLAG_DISABLED);
    EXPECT_EQ(dm->JobStatusText(dm->FindJob(name)), "Disabled");
    // A disabled job's next run reads "Never" even though its daily trigger lies in the future.
    EXPECT_EQ(dm->NextRunTimeText(name), "Never");
    EXPECT_TRUE(dm->DisableJob(name)); // twice is harmless
    EXPECT_EQ(SavedJob(name)->Flags(), flags | TASK_FLAG_DISABLED);
    EXPECT_TRUE(dm->EnableJob(name));
    // Enabling clears only the disabled bit, so the flags return to exactly what MakeJob saved.
    EXPECT_EQ(SavedJob(name)->Flags(), flags);
    // Once enabled, the daily trigger's first run at 8:00 on 1/1/2031 comes back as the next run
    // time.
    EXPECT_EQ(dm->NextRunTimeText(name), "1/1/2031 8:00:00 AM");
}

TEST_F(SchedulerTest, NextRunTimeAtMidnightReadsAsDateAlone) {
    std::string name = JobNameOf(NewTaskId());
    MakeJob(name, {TimeTrigger(TASK_TIME_TRIGGER_ONCE, FutureYear, 6, 30, 0, 0)});
    // A run at exactly 00:00:00 prints the date alone, "6/30/2031", and not "6/30/2031 12:00:00
    // AM".
    EXPECT_EQ(dm->NextRunTimeText(name), "6/30/2031");
}

TEST_F(SchedulerTest, DeleteJobUsesTheListAsLastRefreshed) {
    std::string name = JobNameOf(NewTaskId());
    dm->TaskSchedule->Refresh();
    // Created behind the list's back: not in the list, so not deleted.
    TJclTaskSchedule other;
    JobRef job = other.Add(name);
    // DeleteJob answers false for a job missing from the list, and the job stays in the Task
    // Scheduler (count 1).
    EXPECT_FALSE(dm->DeleteJob(name));
    EXPECT_EQ(JobsNamed(name), 1);
    dm->TaskSchedule->Refresh();
    EXPECT_TRUE(dm->DeleteJob(name));
    EXPECT_EQ(JobsNamed(name), 0);
    // A successful delete also removes the entry from the list, with no Refresh needed.
    EXPECT_FALSE(dm->TaskSchedule->Find(name));
    // Gone from the Task Scheduler already: still true while it was listed.
    JobRef again = other.Add(name);
    dm->TaskSchedule->Refresh();
    // The job is deleted straight through the scheduler interface, which takes a wide name. The
    // list still names it, so DeleteJob then answers true and treats an already vanished job as no
    // error.
    dm->TaskSchedule->Scheduler()->Delete(winui::AnsiToWide(name).c_str());
    EXPECT_TRUE(dm->DeleteJob(name));
}

// A job the Task Scheduler refuses to delete (another user's job; here its
// file is read-only): the refusal is raised wherever a job is deleted, and
// the job stays, in the Task Scheduler and in the list.
TEST_F(SchedulerTest, RefusedDeletionIsRaisedAndTheJobStays) {
    const std::string id = NewTaskId();
    const std::string name = JobNameOf(id);
    MakeJob(name, {TimeTrigger(TASK_TIME_TRIGGER_ONCE, FutureYear, 1, 2, 10, 0)}, DefaultJobFlags,
            "kept");
    dm->TaskSchedule->Refresh();
    {
        // The guard makes the job's deletion refused for as long as it stays in scope; the last
        // checks run after it is gone.
        UndeletableJob refused(name);
        try {
            dm->DeleteJob(name);
            // ADD_FAILURE is used and not FAIL, so that the checks after the try block still run.
            ADD_FAILURE() << "no error";
        } catch (const TaskSchedulerError &e) {
            EXPECT_EQ(e.Code(), E_ACCESSDENIED);
            // The message is built as: The scheduled job "name" cannot be deleted: followed by
            // OleErrorText of the code.
            EXPECT_EQ(std::string(e.what()),
                      "The scheduled job \"" + name +
                          "\" cannot be deleted: " + OleErrorText(E_ACCESSDENIED));
        }
        EXPECT_TRUE(dm->TaskSchedule->Find(name));

        // The wizard's Finish for a task that is to run by hand.
        dm->TriggerListView = list;
        // DeleteSchedule takes the job name from column 1 of the list row and raises the same
        // refusal.
        AddListRow("At 10:00 AM on 1/2/2031", name);
        EXPECT_THROW(dm->DeleteSchedule(), TaskSchedulerError);

        // Add Schedule replaces the job: the refusal shows, the job stays.
        PrepareModule(id);
        // AddSchedule catches the refusal, shows it, and still answers true. The single script
        // entry shows that the sheet never opened.
        EXPECT_TRUE(dm->AddSchedule());
        ASSERT_EQ(script.seen().size(), 1u);
        EXPECT_EQ(script.seen()[0].icon, winui::BoxIcon::Error);
        EXPECT_EQ(
            script.seen()[0].text.find("The scheduled job \"" + name + "\" cannot be deleted"), 0u);
        ASSERT_TRUE(SavedJob(name));
        // The comment "kept" survives, so the old job was neither replaced nor changed.
        EXPECT_EQ(SavedJob(name)->Comment(), "kept");
    }
    // Allowed again, the same call deletes it.
    EXPECT_TRUE(dm->DeleteJob(name));
    EXPECT_EQ(JobsNamed(name), 0);
    EXPECT_FALSE(dm->TaskSchedule->Find(name));
}

TEST_F(SchedulerTest, NewWorkItemOverAnExistingNameFailsAsOnWindows) {
    std::string id = NewTaskId();
    MakeJob(JobNameOf(id), {}, DefaultJobFlags, "first");
    try {
        // The lower-case spelling still collides with the saved job, and the error carries
        // ERROR_FILE_EXISTS as an HRESULT.
        dm->TaskSchedule->Add("kestrovane - " + id);
        FAIL() << "no error";
    } catch (const TaskSchedulerError &e) {
        EXPECT_EQ(e.Code(), HRESULT_FROM_WIN32(ERROR_FILE_EXISTS));
    }
    // The failed Add leaves the first job's saved comment untouched.
    EXPECT_EQ(SavedJob(JobNameOf(id))->Comment(), "first");
}

// ---------------------------------------------------------------------------
// Status texts of real jobs

TEST_F(SchedulerTest, StatusTextsOfRealJobs) {
    std::string waiting = JobNameOf(NewTaskId());
    std::string disabled = JobNameOf(NewTaskId());
    MakeJob(waiting, {TimeTrigger(TASK_TIME_TRIGGER_ONCE, FutureYear, 1, 1, 9, 0)});
    MakeJob(disabled, {TimeTrigger(TASK_TIME_TRIGGER_ONCE, FutureYear, 1, 1, 9, 0)},
            DefaultJobFlags | TASK_FLAG_DISABLED);
    // A once trigger that has not fired yet reads "Has Not Run", while the same trigger with the
    // disabled flag reads "Disabled".
    EXPECT_EQ(dm->JobStatusText(dm->FindJob(waiting)), "Has Not Run");
    EXPECT_EQ(dm->JobStatusText(dm->FindJob(disabled)), "Disabled");
    // Saved empty, as AddSchedule leaves a job after Cancel. (Wine does not
    // run jobs on demand here, so TERMINATED is covered by the table above.)
    std::string empty = JobNameOf(NewTaskId());
    // Add creates the job only in the list, without saving it, and a job without triggers reads
    // "Not Scheduled".
    dm->TaskSchedule->Add(empty);
    EXPECT_EQ(dm->JobStatusText(dm->FindJob(empty)), "Not Scheduled");
}

// ---------------------------------------------------------------------------
// AddSchedule

TEST_F(SchedulerTest, AddScheduleCreatesTheJobAndListsItsTrigger) {
    std::string id = NewTaskId();
    PrepareModule(id);
    // The preset answer is what the next modal form returns, here OK.
    script.answer(IDOK);
    // Taking today's time before and after the call brackets it, so the trigger's start hour and
    // minute match one of the two even if the clock turns over during the call.
    SYSTEMTIME before = Today();
    EXPECT_TRUE(dm->AddSchedule());
    SYSTEMTIME after = Today();
    ASSERT_EQ(script.seen().size(), 1u);
    // The only modal shown is the form, and it carries the application title as its caption.
    EXPECT_EQ(script.seen()[0].kind, winui::ModalKind::Form);
    EXPECT_EQ(script.seen()[0].caption, winui::app().title());

    JobRef job = SavedJob(JobNameOf(id));
    ASSERT_TRUE(job);
    std::string exe = winui::ProgramPath();
    EXPECT_EQ(job->ApplicationName(), exe);
    EXPECT_EQ(job->Parameters(), "\"" + id + "\"");
    // The working directory is the program path cut after its last backslash, keeping that
    // backslash; for example, C:\app\tm.exe gives C:\app\.
    EXPECT_EQ(job->WorkingDirectory(), exe.substr(0, exe.find_last_of('\\') + 1));
    EXPECT_EQ(job->Comment(), "Type your comments here...");
    EXPECT_EQ(job->Creator(), winui::WindowsUserName());
    {
        LPWSTR account = nullptr;
        // Wine keeps no account with the job and answers "file not found".
        HRESULT hr = job->Task()->GetAccountInformation(&account);
        EXPECT_TRUE(hr == S_OK || hr == HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND)) << std::hex << hr;
        if (hr == S_OK) {
            EXPECT_EQ(winui::WideToAnsi(account), winui::WindowsUserName());
            CoTaskMemFree(account);
        }
    }
    EXPECT_EQ(job->Flags(), DefaultJobFlags);
    ASSERT_EQ(job->TriggerCount(), 1);
    const TASK_TRIGGER &t = job->Trigger(0).Record;
    EXPECT_EQ(t.TriggerType, TASK_TIME_TRIGGER_ONCE);
    EXPECT_EQ(t.wBeginDay, before.wDay);
    EXPECT_TRUE(t.wStartHour == before.wHour || t.wStartHour == after.wHour);
    EXPECT_TRUE(t.wStartMinute == before.wMinute || t.wStartMinute == after.wMinute);
    // The end date is set to 12/31/9999, but TASK_TRIGGER_FLAG_HAS_END_DATE is clear, so it is not
    // applied; with a zero MinutesInterval the trigger does not repeat.
    EXPECT_EQ(t.wEndYear, 9999);
    EXPECT_EQ(t.wEndMonth, 12);
    EXPECT_EQ(t.wEndDay, 31);
    EXPECT_EQ(t.rgFlags & TASK_TRIGGER_FLAG_HAS_END_DATE, 0u);
    EXPECT_EQ(t.MinutesInterval, 0u);

    ASSERT_EQ(Rows(), 1);
    // The row text must equal OwnTriggerText of the saved record, and column 1 carries the job
    // name.
    EXPECT_EQ(Cell(0, 0), OwnTriggerText(t));
    EXPECT_EQ(Cell(0, 1), JobNameOf(id));
}

TEST_F(SchedulerTest, FirstTriggerRecord) {
    // Seconds and milliseconds are dropped: 14:35:59.400 gives a start of 14:35, with no flags,
    // duration, interval or random delay.
    TASK_TRIGGER t = FirstTrigger(SystemTime(2026, 12, 17, 14, 35, 59, 400));
    EXPECT_EQ(sizeof t, 48u);
    // cbTriggerSize must match the structure's size, 48 bytes, which is also checked with sizeof.
    EXPECT_EQ(t.cbTriggerSize, 48);
    EXPECT_EQ(t.wBeginYear, 2026);
    EXPECT_EQ(t.wBeginMonth, 12);
    EXPECT_EQ(t.wBeginDay, 17);
    EXPECT_EQ(t.wStartHour, 14);
    EXPECT_EQ(t.wStartMinute, 35);
    EXPECT_EQ(t.TriggerType, TASK_TIME_TRIGGER_ONCE);
    EXPECT_EQ(t.rgFlags, 0u);
    EXPECT_EQ(t.MinutesDuration + t.MinutesInterval + t.wRandomMinutesInterval, 0u);
}

TEST_F(SchedulerTest, AddScheduleCancelLeavesAnEmptyJob) {
    std::string id = NewTaskId();
    PrepareModule(id);
    script.answer(IDCANCEL);
    // Cancel still answers true but lists no row, and it leaves a saved job with empty program,
    // parameters and comment.
    EXPECT_TRUE(dm->AddSchedule());
    EXPECT_EQ(Rows(), 0);
    JobRef job = SavedJob(JobNameOf(id));
    ASSERT_TRUE(job);
    EXPECT_EQ(job->ApplicationName(), "");
    EXPECT_EQ(job->Parameters(), "");
    EXPECT_EQ(job->Comment(), "");
    // (Wine reads a job file without triggers back with a daily one, so the
    // trigger count of the saved job is not checked here.)
    EXPECT_EQ(script.seen().size(), 1u);

    // The next Add Schedule for the task replaces it.
    script.answer(IDOK);
    EXPECT_TRUE(dm->AddSchedule());
    EXPECT_EQ(Rows(), 1);
    // The second Add Schedule replaces the empty job rather than adding a second one: one job,
    // with one trigger.
    EXPECT_EQ(JobsNamed(JobNameOf(id)), 1);
    EXPECT_EQ(SavedJob(JobNameOf(id))->TriggerCount(), 1);
}

TEST_F(SchedulerTest, AddScheduleReplacesAnExistingJob) {
    std::string id = NewTaskId();
    MakeJob("KESTROVANE - " + id,
            {TimeTrigger(TASK_TIME_TRIGGER_DAILY, FutureYear, 1, 1, 7, 0),
             EventTrigger(TASK_EVENT_TRIGGER_AT_LOGON)},
            TASK_FLAG_SYSTEM_REQUIRED, "old job");
    PrepareModule(id);
    script.answer(IDOK);
    // Replacing the upper-case job drops its two triggers, its SYSTEM_REQUIRED flags and its
    // comment in favour of the defaults and one once trigger.
    EXPECT_TRUE(dm->AddSchedule());
    EXPECT_EQ(JobsNamed(JobNameOf(id)), 1);
    JobRef job = SavedJob(JobNameOf(id));
    EXPECT_EQ(job->Comment(), "Type your comments here...");
    EXPECT_EQ(job->Flags(), DefaultJobFlags);
    ASSERT_EQ(job->TriggerCount(), 1);
    EXPECT_EQ(job->Trigger(0).Record.TriggerType, TASK_TIME_TRIGGER_ONCE);
    EXPECT_EQ(Rows(), 1);
    EXPECT_TRUE(script.seen().size() == 1u);
}

TEST_F(SchedulerTest, AddScheduleErrorIsShownAndAnswersTrue) {
    std::string id = NewTaskId();
    PrepareModule(id);
    // Resetting TaskSchedule drops the connection. AddSchedule then shows an error box, answers
    // true, and creates neither a row nor a job.
    dm->TaskSchedule.reset(); // no connection
    EXPECT_TRUE(dm->AddSchedule());
    ASSERT_EQ(script.seen().size(), 1u);
    EXPECT_EQ(script.seen()[0].icon, winui::BoxIcon::Error);
    EXPECT_EQ(script.seen()[0].caption, winui::app().title());
    EXPECT_EQ(Rows(), 0);
    EXPECT_EQ(JobsNamed(JobNameOf(id)), 0);
}

TEST_F(SchedulerTest, WithoutConnectionOperationsRaise) {
    dm->TaskSchedule.reset();
    dm->TriggerListView = list;
    // A row is listed, so DeleteSchedule and EditSchedule reach the missing connection instead of
    // stopping at an empty list.
    AddListRow("At logon", "Kestrovane - 1");
    EXPECT_THROW(dm->FindJob("x"), TaskSchedulerError);
    EXPECT_THROW(dm->NextRunTimeText("x"), TaskSchedulerError);
    EXPECT_THROW(dm->DisableJob("x"), TaskSchedulerError);
    EXPECT_THROW(dm->DeleteJob("x"), TaskSchedulerError);
    EXPECT_THROW(dm->LoadSchedule("x"), TaskSchedulerError);
    EXPECT_THROW(dm->DeleteSchedule(), TaskSchedulerError);
    EXPECT_THROW(dm->EditSchedule(), TaskSchedulerError);
}

// ---------------------------------------------------------------------------
// EditSchedule, LoadSchedule, DeleteSchedule

TEST_F(SchedulerTest, LoadScheduleListsTriggersOrNotScheduled) {
    std::string withTriggers = JobNameOf(NewTaskId());
    std::string without = JobNameOf(NewTaskId());
    MakeJob(withTriggers, {TimeTrigger(TASK_TIME_TRIGGER_DAILY, 2026, 12, 17, 10, 0),
                           EventTrigger(TASK_EVENT_TRIGGER_AT_SYSTEMSTART)});
    // The refresh comes before Add, yet Find still finds the unsaved job, so Add also places the
    // job in the list.
    dm->TaskSchedule->Refresh();
    // Wine reads a job file without triggers back with a daily one: a job
    // without triggers exists only in memory, as the one just created.
    dm->TaskSchedule->Add(without);
    dm->TriggerListView = list;

    EXPECT_TRUE(dm->LoadSchedule(withTriggers));
    ASSERT_EQ(Rows(), 2);
    EXPECT_EQ(Cell(0, 0), "At 10:00 AM every day, starting 12/17/2026");
    EXPECT_EQ(Cell(1, 0), "At system startup");
    EXPECT_EQ(Cell(0, 1), withTriggers);
    // Only the first row names the job in column 1; the rows after it leave the column empty.
    EXPECT_EQ(Cell(1, 1), "");

    EXPECT_TRUE(dm->LoadSchedule(without));
    ASSERT_EQ(Rows(), 1);
    EXPECT_EQ(Cell(0, 0), "Not Scheduled");
    EXPECT_EQ(Cell(0, 1), without);
    // TriggerRows builds the same rows without a list view, giving one "Not Scheduled" row for a
    // job without triggers.
    std::vector<ScheduleRow> rows = TdmJclTaskSche::TriggerRows(dm->TaskSchedule->Find(without));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Description, "Not Scheduled");
    EXPECT_EQ(rows[0].TaskScheName, without);
    rows = TdmJclTaskSche::TriggerRows(dm->TaskSchedule->Find(withTriggers));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].Description, "At system startup");
    EXPECT_EQ(rows[0].TaskScheName, withTriggers);
    // ListTriggers answers false for a job without triggers and true when it has any.
    EXPECT_FALSE(dm->ListTriggers(dm->TaskSchedule->Find(without)));
    EXPECT_TRUE(dm->ListTriggers(dm->TaskSchedule->Find(withTriggers)));
}

TEST_F(SchedulerTest, EditScheduleWithEmptyListDoesNothing) {
    PrepareModule(NewTaskId());
    // With an empty list, neither call has a job to name, so both answer false and show nothing.
    EXPECT_FALSE(dm->EditSchedule());
    EXPECT_FALSE(dm->DeleteSchedule());
    EXPECT_TRUE(script.seen().empty());
}

TEST_F(SchedulerTest, EditScheduleCancelSavesNothing) {
    std::string id = NewTaskId();
    MakeJob(JobNameOf(id), {TimeTrigger(TASK_TIME_TRIGGER_ONCE, FutureYear, 1, 1, 9, 0)},
            TASK_FLAG_SYSTEM_REQUIRED);
    PrepareModule(id);
    dm->TaskSchedule->Refresh();
    dm->LoadSchedule(JobNameOf(id));
    // JobParams is changed, but after Cancel the saved parameters stay "/c exit 0", as MakeJob
    // saved them.
    dm->JobParams = "changed";
    script.answer(IDCANCEL);
    EXPECT_TRUE(dm->EditSchedule());
    EXPECT_EQ(script.seen().size(), 1u);
    JobRef job = SavedJob(JobNameOf(id));
    EXPECT_EQ(job->Parameters(), "/c exit 0");
    EXPECT_EQ(job->Flags(), TASK_FLAG_SYSTEM_REQUIRED);
    ASSERT_EQ(Rows(), 1);
    // The row is reloaded from the saved job and shows its unchanged once trigger.
    EXPECT_EQ(Cell(0, 0), "At 9:00 AM on 1/1/2031");
}

TEST_F(SchedulerTest, EditScheduleOkSetsParametersAndAppliesTheFlagRule) {
    // Flags after OK by the triggers the sheet leaves: system start or logon
    // clears only "run only if logged on"; time triggers alone (or none) get
    // exactly the three default flags.
    const DWORD userFlags = TASK_FLAG_RUN_ONLY_IF_LOGGED_ON | TASK_FLAG_SYSTEM_REQUIRED |
                            TASK_FLAG_START_ONLY_IF_IDLE | TASK_FLAG_DELETE_WHEN_DONE;
    const TASK_TRIGGER daily = TimeTrigger(TASK_TIME_TRIGGER_DAILY, FutureYear, 1, 1, 9, 0);
    struct Case {
        const char *what;
        std::vector<TASK_TRIGGER> triggers;
        DWORD flags;
        int rows;
    } cases[] = {
        {"time trigger only", {daily}, DefaultJobFlags, 1},
        {"second trigger at logon",
         {daily, EventTrigger(TASK_EVENT_TRIGGER_AT_LOGON)},
         userFlags & ~TASK_FLAG_RUN_ONLY_IF_LOGGED_ON,
         2},
        {"second trigger at system start",
         {daily, EventTrigger(TASK_EVENT_TRIGGER_AT_SYSTEMSTART)},
         userFlags & ~TASK_FLAG_RUN_ONLY_IF_LOGGED_ON,
         2},
        {"at logon, disabled by the user",
         {EventTrigger(TASK_EVENT_TRIGGER_AT_LOGON)},
         (userFlags | TASK_FLAG_DISABLED) & ~TASK_FLAG_RUN_ONLY_IF_LOGGED_ON,
         1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::string id = NewTaskId();
        DWORD startFlags =
            c.flags & TASK_FLAG_DISABLED ? userFlags | TASK_FLAG_DISABLED : userFlags;
        MakeJob(JobNameOf(id), c.triggers, startFlags);
        PrepareModule(id);
        // The list is cleared and given a stale row naming the job. EditSchedule finds the job
        // through that row, and after OK it rebuilds the rows from the saved triggers (c.rows).
        SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
        AddListRow("stale text", JobNameOf(id));
        script.answer(IDOK);
        EXPECT_TRUE(dm->EditSchedule());
        JobRef job = SavedJob(JobNameOf(id));
        EXPECT_EQ(job->Parameters(), "\"" + id + "\"");
        // For example, with a logon trigger the four user flags lose RUN_ONLY_IF_LOGGED_ON,
        // leaving SYSTEM_REQUIRED, START_ONLY_IF_IDLE and DELETE_WHEN_DONE; with the daily trigger
        // alone all four give way to DefaultJobFlags.
        EXPECT_EQ(job->Flags(), c.flags);
        EXPECT_EQ(Rows(), c.rows);
        EXPECT_EQ(Cell(0, 1), JobNameOf(id));
    }
}

TEST_F(SchedulerTest, EditScheduleOfAVanishedJobRaises) {
    std::string id = NewTaskId();
    PrepareModule(id);
    AddListRow("At logon", JobNameOf(id));
    // A listed job that does not exist raises before the sheet opens: nothing is shown, and the
    // stale row stays.
    EXPECT_THROW(dm->EditSchedule(), TaskSchedulerError);
    EXPECT_TRUE(script.seen().empty());
    EXPECT_EQ(Rows(), 1);
}

TEST_F(SchedulerTest, DeleteScheduleDeletesTheListedJob) {
    std::string id = NewTaskId();
    MakeJob(JobNameOf(id), {EventTrigger(TASK_EVENT_TRIGGER_AT_LOGON)});
    PrepareModule(id);
    // The list names the job in upper case, and the case-blind match still deletes it.
    AddListRow("At logon", "KESTROVANE - " + id);
    EXPECT_TRUE(dm->DeleteSchedule());
    EXPECT_EQ(JobsNamed(JobNameOf(id)), 0);
    EXPECT_EQ(Rows(), 1); // the caller clears the list
    // Already gone: nothing to delete, and nothing to report.
    EXPECT_TRUE(dm->DeleteSchedule());
    EXPECT_TRUE(script.seen().empty());
}

// ---------------------------------------------------------------------------
// Nested message loops: a refresh while the sheet is open

TEST_F(SchedulerTest, AJobTakenFromTheListOutlivesRefreshes) {
    std::string name = JobNameOf(NewTaskId());
    MakeJob(name, {TimeTrigger(TASK_TIME_TRIGGER_ONCE, FutureYear, 1, 2, 10, 0)});
    TJclTaskSchedule &schedule = *dm->TaskSchedule;
    schedule.Refresh();
    int index = -1;
    // The scan keeps the last matching index, and -1 remains if the job is not listed.
    for (int i = 0; i < schedule.TaskCount(); ++i)
        if (SameJobName(schedule.Tasks(i)->TaskName(), name))
            index = i;
    ASSERT_GE(index, 0);
    // Held as the main window's row loading holds it, while a nested loop
    // (an error box, a scheduled start) refreshes the list meanwhile.
    const JobRef &job = schedule.Tasks(index);
    for (int i = 0; i < 3; ++i) {
        dm->RefreshJobs();
        EXPECT_EQ(dm->NextRunTimeText(name), "1/2/2031 10:00:00 AM");
    }
    EXPECT_EQ(job.use_count(), 1);
    EXPECT_EQ(job->TaskName(), name + ".job");
    EXPECT_EQ(job->TriggerCount(), 1);
    // The held job still gives the same name, trigger count and next run year after the refreshes.
    EXPECT_EQ(job->NextRunTime().wYear, FutureYear);
}

TEST_F(SchedulerTest, RefreshDuringTheSheetDoesNotLoseTheJob) {
    std::string id = NewTaskId();
    std::string other = JobNameOf(NewTaskId());
    MakeJob(other, {EventTrigger(TASK_EVENT_TRIGGER_AT_LOGON)});
    PrepareModule(id);
    // As a scheduled start would while the sheet is open.
    script.answer([&](winui::ModalRequest &) {
        EXPECT_EQ(dm->NextRunTimeText(other), "Never");
        dm->TaskSchedule->Refresh();
        return IDOK;
    });
    EXPECT_TRUE(dm->AddSchedule());
    EXPECT_EQ(Rows(), 1);
    // Despite that refresh, AddSchedule saves the job with the quoted id and lists one row.
    EXPECT_EQ(SavedJob(JobNameOf(id))->Parameters(), "\"" + id + "\"");

    // Edit: the list names the job; the sheet's refresh drops every list entry.
    dm->JobParams = "edited";
    // During the edit, the callback looks up the other job while the sheet is open.
    script.answer([&](winui::ModalRequest &) {
        dm->FindJob(other);
        return IDOK;
    });
    EXPECT_TRUE(dm->EditSchedule());
    // The edited parameters are saved quoted, and the other job keeps "/c exit 0", so the edit
    // went to the right job.
    EXPECT_EQ(SavedJob(JobNameOf(id))->Parameters(), "\"edited\"");
    EXPECT_EQ(SavedJob(other)->Parameters(), "/c exit 0");
}
