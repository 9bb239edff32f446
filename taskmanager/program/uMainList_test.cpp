// The task list window: the list filled from the task files and the jobs,
// the action states, the count, start-up hidden or shown, close and Exit.
#include "taskmanager/program/MainWindowTestFixture.h"

#include "taskmanager/program/uFrameTaskLog.h"
#include "taskmanager/scheduler/TriggerText.h"
#include "testsupport/test_helpers.h"
#include "testsupport/test_input.h"
#include "testsupport/window_texts.h"
#include "winui/textconv.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>

namespace {

// Checks TaskFileEntry against a table. In the table, only the plain archive attribute passes.
// Adding read-only, hidden, system, compressed, not-indexed or a directory bit refuses the name,
// and so does FILE_ATTRIBUTE_NORMAL alone. The name must end in ".txt" in any letter case and have
// something before it. The ID is the name with only that last suffix cut, so "a.b.txt" gives "a.b"
// while "a.txt.bak" and ".txt" give none.
TEST(TaskFileEntry, OnlyArchiveFilesEndingInTxtWithAnId) {
    const DWORD A = FILE_ATTRIBUTE_ARCHIVE;
    const struct {
        DWORD attributes;
        const char *name;
        const char *id; // nullptr: not a task file
    } cases[] = {
        {A, "12345.txt", "12345"},
        {A, "a.TXT", "a"},
        {A, "a.TxT", "a"},
        {A, "a.b.txt", "a.b"},
        {A, ".txt", nullptr},
        {A, "a.text", nullptr},
        {A, "a.txt.bak", nullptr},
        {A, "txt", nullptr},
        {A, ".", nullptr},
        {A, "..", nullptr},
        {A | FILE_ATTRIBUTE_READONLY, "a.txt", nullptr},
        {A | FILE_ATTRIBUTE_HIDDEN, "a.txt", nullptr},
        {A | FILE_ATTRIBUTE_SYSTEM, "a.txt", nullptr},
        {A | FILE_ATTRIBUTE_COMPRESSED, "a.txt", nullptr},
        {A | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED, "a.txt", nullptr},
        {FILE_ATTRIBUTE_NORMAL, "a.txt", nullptr},
        {FILE_ATTRIBUTE_DIRECTORY, "x.txt", nullptr},
        {A | FILE_ATTRIBUTE_DIRECTORY, "x.txt", nullptr},
    };
    for (const auto &c : cases) {
        // Several rows share the name "a.txt", so the trace adds the attribute number to tell them
        // apart.
        SCOPED_TRACE(c.name + std::string(" ") + std::to_string(c.attributes));
        // Preset so a refused name is shown to leave the output string as it was rather than
        // emptying it.
        std::string id = "before";
        EXPECT_EQ(TaskFileEntry(c.attributes, c.name, id), c.id != nullptr);
        EXPECT_EQ(id, c.id ? c.id : "before");
    }
}

// The IDs in the order the folder enumeration gives the task files.
std::vector<std::string> EnumeratedIds(const std::string &tasks) {
    std::vector<std::string> ids;
    WIN32_FIND_DATAA f;
    // The pattern is appended directly, so the folder path is expected to end in a separator.
    HANDLE h = FindFirstFileA((tasks + "*.*").c_str(), &f);
    // A folder that cannot be listed gives no IDs; the caller's sorted comparison then fails.
    if (h == INVALID_HANDLE_VALUE)
        return ids;
    do {
        std::string id;
        // This is the same filter the window uses, so the IDs come out in the exact order the list
        // should show them.
        if (TaskFileEntry(f.dwFileAttributes, f.cFileName, id))
            ids.push_back(id);
    } while (FindNextFileA(h, &f));
    FindClose(h);
    return ids;
}

TEST_F(MainWindowTest, ListHoldsTheTaskFilesByTheirAttributesAndNames) {
    const std::string tasks = TasksFolder(dir.WorkDir());
    // (Wine keeps the archive bit of a file that has one: the table of
    // TaskFileEntry covers a cleared one.)
    const struct {
        const char *file;
        DWORD attributes; // 0: as created
        bool listed;
    } files[] = {
        {"100.txt", 0, true},
        {"a.TXT", 0, true},
        {"a.b.txt", 0, true},
        {"200.txt", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE, false},
        {"300.txt", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE, false},
        {".txt", 0, false},
        {"a.text", 0, false},
        {"500.cmd", 0, false},
    };
    for (const auto &f : files) {
        // Each file gets a minimal task section whose Name is its own file name, so a row's
        // caption tells which file it came from.
        WriteBytes(tasks + f.file, "[Task]\r\nName=" + std::string(f.file) + "\r\n");
        // Attributes are set only where the table asks; the archive bit is kept beside read-only
        // or hidden so the refusal comes from that extra bit alone.
        if (f.attributes) {
            ASSERT_TRUE(SetFileAttributesA((tasks + f.file).c_str(), f.attributes)) << f.file;
        }
    }
    // A folder named like a task file; the directory bit must keep it out.
    MakeFolder(tasks + "x.txt");
    // The file system fixes the order, so the expected list is read from the enumeration itself,
    // and a sorted copy checks that the set is the three listed names.
    std::vector<std::string> expected = EnumeratedIds(tasks);
    std::vector<std::string> sorted = expected;
    std::sort(sorted.begin(), sorted.end());
    ASSERT_EQ(sorted, std::vector<std::string>({"100", "a", "a.b"}));

    Open();
    std::vector<std::string> ids;
    for (int i = 0; i < form->lvTask.count(); ++i)
        ids.push_back(Row(i).subItem(colID));
    EXPECT_EQ(ids, expected); // in the enumeration's order
    // The caption is the Name value, which here keeps the file name's letter case.
    EXPECT_EQ(RowOf("a").caption(), "a.TXT");
    // Clears the read-only and hidden bits so the files are left ordinary once the test ends.
    for (const auto &f : files)
        SetFileAttributesA((tasks + f.file).c_str(), FILE_ATTRIBUTE_NORMAL);
}

// Columns run Name, Schedule, Next Run Time, Last Run Time, Schedule Status, Creator, ID,
// ScheName. A task without a job shows "Run Manually" and "Not Scheduled", with Last Run Time from
// its file or "Unknown". A task whose job is missing shows "Scheduled is invalid", and its file's
// LastRunTime and ScheName are not shown.
TEST_F(MainWindowTest, RowTextsComeFromTheTaskFileAndTheJob) {
    const TASK_TRIGGER once = TimeTrigger(TASK_TIME_TRIGGER_ONCE, 2031, 3, 4, 5, 6);
    const TASK_TRIGGER daily = TimeTrigger(TASK_TIME_TRIGGER_DAILY, 2031, 3, 4, 7, 0);
    // A job with exactly one trigger shows that trigger's own text as its schedule.
    const std::string onceText = OwnTriggerText(once);
    const std::string next = "3/4/2031 5:06:00 AM";

    WriteTask(dir.WorkDir(), "1001",
              {{"Name", "by hand"}, {"Creator", "ann"}, {"LastRunTime", "5/6/2024 1:02:03 PM"}});
    // A ScheName of only blanks and a tab counts as no job at all.
    WriteTask(dir.WorkDir(), "1002", {{"Name", "never by hand"}, {"ScheName", " \t "}});
    std::string one = ScheduledTask("one trigger", {once});
    std::string several = ScheduledTask("several", {once, daily});
    // The disabled flag turns Next Run Time to "Never" and the status to "Disabled".
    std::string disabled = ScheduledTask("disabled", {once}, DefaultJobFlags | TASK_FLAG_DISABLED);
    // No job is made for this ID, so the task file names a job that does not exist.
    std::string gone = NewTaskId();
    WriteTask(dir.WorkDir(), gone,
              {{"Name", "gone"},
               {"Creator", "bob"},
               {"ScheName", " " + JobNameOf(gone) + " "},
               {"LastRunTime", "5/6/2024 1:02:03 PM"}});
    // Blanks around the job name and another case of letters still find it.
    std::string blanks = NewTaskId();
    // The job exists under its plain name; the task file refers to it with leading blanks, and the
    // ScheName column shows the name without them.
    MakeJob(JobNameOf(blanks), {once});
    WriteTask(dir.WorkDir(), blanks,
              {{"Name", "blanks"}, {"ScheName", "  kestrovane - " + blanks}});
    Open();

    const struct {
        std::string id;
        std::vector<std::string> texts;
    } cases[] = {
        {"1001",
         {"by hand", "Run Manually", "Unknown", "5/6/2024 1:02:03 PM", "Not Scheduled", "ann",
          "1001", ""}},
        {"1002",
         {"never by hand", "Run Manually", "Unknown", "Unknown", "Not Scheduled", "", "1002", ""}},
        {one, {"one trigger", onceText, next, "Never", "Has Not Run", "", one, JobNameOf(one)}},
        {several,
         {"several", "Multiple schedule times", next, "Never", "Has Not Run", "", several,
          JobNameOf(several)}},
        {disabled,
         {"disabled", onceText, "Never", "Never", "Disabled", "", disabled, JobNameOf(disabled)}},
        {gone, {"gone", "Scheduled is invalid", "Unknown", "Unknown", "Unknown", "bob", gone, ""}},
        {blanks,
         {"blanks", onceText, next, "Never", "Has Not Run", "", blanks, "kestrovane - " + blanks}},
    };
    // Two tasks without a job, three scheduled, the one with a missing job and the one with blanks
    // make seven rows.
    ASSERT_EQ(form->lvTask.count(), 7);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.texts[0]);
        winui::ListItem row = RowOf(c.id);
        ASSERT_TRUE(row.valid());
        EXPECT_EQ(Texts(row), c.texts);
        // Image 0 marks an idle row; every freshly loaded row starts idle.
        EXPECT_EQ(row.imageIndex(), 0);
    }
    // The missing job raised no message box.
    EXPECT_TRUE(script.seen().empty());
}

// Wine reads a saved job without triggers back with a daily one, so the
// count rule is shown on a job that lives in memory only.
TEST_F(MainWindowTest, ScheduleTextFollowsTheTriggerCount) {
    const TASK_TRIGGER once = TimeTrigger(TASK_TIME_TRIGGER_ONCE, 2031, 3, 4, 5, 6);
    const TASK_TRIGGER daily = TimeTrigger(TASK_TIME_TRIGGER_DAILY, 2031, 3, 4, 7, 0);
    // Adds a job to the in-memory schedule, so its triggers are exactly those set below.
    JobRef job = dm->TaskSchedule->Add(JobNameOf(NewTaskId()));
    const struct {
        std::vector<TASK_TRIGGER> triggers;
        std::string text;
    } cases[] = {
        {{}, "Not Scheduled"},
        {{once}, OwnTriggerText(once)},
        {{once, daily}, "Multiple schedule times"},
        {{once, daily, once}, "Multiple schedule times"},
    };
    for (const auto &c : cases) {
        // With zero triggers the text is "Not Scheduled", with one it is that trigger's text, and
        // with two or more, even a repeated one, it is "Multiple schedule times".
        job->SetTriggers(c.triggers);
        EXPECT_EQ(ScheduleText(*job), c.text);
    }
}

TEST_F(MainWindowTest, ExistingRowIsRebuiltKeepingItsImageDataAndFrame) {
    const std::string id = NewTaskId();
    WriteTask(dir.WorkDir(), id, {{"Name", "before"}, {"Creator", "ann"}});
    WriteTask(dir.WorkDir(), "8", {{"Name", "other"}});
    Open();
    winui::ListItem row = RowOf(id);
    // A running row's page and frame, as its run made them.
    void *frame = &form->RunFrame(row);
    EXPECT_EQ(RowOf("8").data(), nullptr);
    const int pages = form->pcLog.pageCount();
    EXPECT_EQ(pages, 2); // Log View and the run page
    // Marks the row as running, as a run would.
    row.setImageIndex(1);
    const TASK_TRIGGER once = TimeTrigger(TASK_TIME_TRIGGER_ONCE, 2031, 3, 4, 5, 6);
    MakeJob(JobNameOf(id), {once}, DefaultJobFlags | TASK_FLAG_DISABLED);
    WriteTask(dir.WorkDir(), id, {{"Name", "after"}, {"ScheName", JobNameOf(id)}});
    // Passing the existing row refills that row in place instead of appending a new one.
    form->LoadTaskItem(id, row);
    EXPECT_EQ(Texts(row), std::vector<std::string>({"after", OwnTriggerText(once), "Never", "Never",
                                                    "Disabled", "", id, JobNameOf(id)}));
    // Image, data, page count and selection survive the rebuild; only the texts change.
    EXPECT_EQ(row.imageIndex(), 1);
    EXPECT_EQ(row.data(), frame);
    EXPECT_EQ(form->pcLog.pageCount(), pages);
    EXPECT_EQ(form->lvTask.selected(), row);
    // Back to idle so nothing after this finds the row running.
    row.setImageIndex(0);
}

// Rows cost no window: a row gets its run page and frame when its run starts.
TEST_F(MainWindowTest, NewRowsAreSelectedAndGetNoRunPage) {
    Open();
    EXPECT_EQ(form->lvTask.count(), 0);
    EXPECT_EQ(form->StatusBar1.panelText(0), "Task Number: 0");
    // Child windows are counted before loading, so the later count shows the new rows added none.
    const int windows = WindowsInside(form->hwnd());
    WriteTask(dir.WorkDir(), "1", {{"Name", "one"}});
    WriteTask(dir.WorkDir(), "2", {{"Name", "two"}});
    // An empty ListItem asks for a new row, appended at the end.
    form->LoadTaskItem("1", winui::ListItem());
    EXPECT_EQ(form->lvTask.selected(), Row(0));
    form->LoadTaskItem("2", winui::ListItem());
    EXPECT_EQ(form->lvTask.selected(), Row(1));
    // Selecting by program is no click: neither actions nor the Log View.
    winui::app().processMessages();
    EXPECT_FALSE(form->acRun.enabled());
    EXPECT_EQ(form->pcLog.pageCount(), 1);
    EXPECT_EQ(form->pcLog.activePage(), &form->tsLogAll);
    EXPECT_EQ(Row(0).data(), nullptr);
    EXPECT_EQ(Row(1).data(), nullptr);
    // The tab control itself holds a single tab.
    EXPECT_EQ(TabCtrl_GetItemCount(form->pcLog.hwnd()), 1);
    EXPECT_EQ(WindowsInside(form->hwnd()), windows);
}

TEST_F(MainWindowTest, FirstShowingSelectsTheFirstRowAndCountsTheRows) {
    for (const char *id : {"31", "32", "33"})
        WriteTask(dir.WorkDir(), id, {{"Name", id}});
    Open();
    ASSERT_EQ(form->lvTask.count(), 3);
    // Each loaded row was selected in turn; the first one is at the end.
    EXPECT_EQ(form->lvTask.selected(), Row(0));
    // The first showing sets the actions for the selected idle row, unlike a later LoadTaskItem.
    EXPECT_TRUE(form->acRun.enabled());
    EXPECT_EQ(form->StatusBar1.panelText(0), "Task Number: 3");
    EXPECT_EQ(form->StatusBar1.panelText(1), "");
    EXPECT_TRUE(form->re_Log.text().empty()); // until a row is clicked
}

// Any image other than 0 counts as running, image 2 as much as 1. Run, Edit and Delete need an
// idle row, and Stop a running one. Enable and Disable need a row with a job, running or not.
// Duplicate needs only a selected row, and with none every row action is off.
TEST_F(MainWindowTest, ActionsFollowTheSelectedRow) {
    // A scheduled task with no triggers still gives a row that has a job.
    std::string id = ScheduledTask("scheduled", {});
    WriteTask(dir.WorkDir(), "51", {{"Name", "by hand"}});
    Open();
    const struct {
        const char *name;
        const char *id; // nullptr: no row selected
        int image;
        bool run, stop, edit, del, enable, disable, duplicate;
    } cases[] = {
        {"no row", nullptr, 0, false, false, false, false, false, false, false},
        {"idle by hand", "51", 0, true, false, true, true, false, false, true},
        {"running by hand", "51", 1, false, true, false, false, false, false, true},
        {"idle scheduled", id.c_str(), 0, true, false, true, true, true, true, true},
        {"running scheduled", id.c_str(), 1, false, true, false, false, true, true, true},
        {"another image", "51", 2, false, true, false, false, false, false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Every row goes back to idle first so an image set by the previous case does not carry
        // over.
        for (int i = 0; i < form->lvTask.count(); ++i)
            Row(i).setImageIndex(0);
        // Selecting by program does not update the actions, hence the explicit UpdateTaskActions
        // call below.
        form->lvTask.setSelected(c.id ? RowOf(c.id) : winui::ListItem());
        if (c.id)
            RowOf(c.id).setImageIndex(c.image);
        form->UpdateTaskActions();
        EXPECT_EQ(form->acRun.enabled(), c.run);
        EXPECT_EQ(form->acStop.enabled(), c.stop);
        EXPECT_EQ(form->acProperties.enabled(), c.edit);
        EXPECT_EQ(form->acDelete.enabled(), c.del);
        EXPECT_EQ(form->acEnable.enabled(), c.enable);
        EXPECT_EQ(form->acDisable.enabled(), c.disable);
        EXPECT_EQ(form->acDuplicate.enabled(), c.duplicate);
        // The tool buttons show the same.
        EXPECT_EQ(form->btnRun.enabled(), c.run);
        EXPECT_EQ(form->btnDisable.enabled(), c.disable);
        // Actions not tied to a row stay enabled in every case.
        for (winui::Action *a :
             {&form->acNew, &form->acSettings, &form->acHelpContents, &form->acHomePage,
              &form->acAbout, &form->acShow, &form->acHide, &form->acExit})
            EXPECT_TRUE(a->enabled()) << a->caption();
    }
    for (int i = 0; i < form->lvTask.count(); ++i)
        Row(i).setImageIndex(0);
}

// The selection moved by the keys, also right after a Delete left no row
// selected: the actions and the Log View follow the row now selected as
// after a click; a running row among them.
TEST_F(MainWindowTest, ActionsAndLogViewFollowTheSelectionMovedByKeys) {
    const std::string scheduled =
        ScheduledTask("scheduled", {TimeTrigger(TASK_TIME_TRIGGER_ONCE, 2031, 3, 4, 5, 6)});
    const std::string ids[] = {"71", "72", "73", scheduled};
    for (const std::string &id : ids) {
        if (id != scheduled)
            WriteTask(dir.WorkDir(), id, {{"Name", "task " + id}});
        // Each log holds one distinct line, so the Log View shows which row's log was loaded.
        WriteBytes(LogFilePath(dir.WorkDir(), id), "log of " + id + "\r\n");
    }
    // Gives row 72 a command that keeps running, so StartTask leaves it running while the keys
    // pass over it.
    WriteLastingCommandFile(dir.WorkDir(), "72");
    Open();
    ASSERT_EQ(form->lvTask.count(), 4);
    form->StartTask(RowOf("72"));
    // Key presses reach the focused window, so the window comes to the front and the list takes
    // focus.
    winui_test::ShowInFront(form->hwnd());
    form->lvTask.setFocus();

    // The actions as a click on the selected row leaves them, at once, and
    // the Log View once the selection has rested.
    auto expectFollowed = [&](const char *step) {
        SCOPED_TRACE(step);
        winui::ListItem row = form->lvTask.selected();
        ASSERT_TRUE(row.valid());
        const std::string id = row.subItem(colID);
        // Idle means image 0, and only the scheduled row has a job.
        const bool idle = row.imageIndex() == 0, hasJob = id == scheduled;
        EXPECT_EQ(form->acRun.enabled(), idle) << id;
        EXPECT_EQ(form->acStop.enabled(), !idle) << id;
        EXPECT_EQ(form->acProperties.enabled(), idle) << id;
        EXPECT_EQ(form->acDelete.enabled(), idle) << id;
        EXPECT_EQ(form->acEnable.enabled(), hasJob) << id;
        EXPECT_TRUE(form->acDuplicate.enabled()) << id;
        const std::vector<std::string> log{"log of " + id};
        // The Log View follows only after the selection rests, so it is awaited by pumping
        // messages rather than checked at once.
        EXPECT_TRUE(PumpUntil([&] { return form->re_Log.lines() == log; })) << id;
    };
    // With four rows last is 3: Down from row 0 gives 1 and then 2, End gives 3, Up gives 2, and
    // Home gives 0. Page Down reaches the last row and Page Up the first.
    const int last = form->lvTask.count() - 1;
    const struct {
        const char *name;
        WPARAM key;
        int row; // the row then selected
    } steps[] = {
        {"Down", VK_DOWN, 1},         {"Down", VK_DOWN, 2},     {"End", VK_END, last},
        {"Up", VK_UP, last - 1},      {"Home", VK_HOME, 0},     {"Down", VK_DOWN, 1},
        {"Page Down", VK_NEXT, last}, {"Page Up", VK_PRIOR, 0}, {"Down", VK_DOWN, 1},
    };
    for (const auto &step : steps) {
        winui_test::PressKey(step.key);
        EXPECT_EQ(form->lvTask.selected(), Row(step.row)) << step.name;
        expectFollowed(step.name);
    }

    // Delete of an idle row: nothing selected, every row action off; then
    // the arrows select a row again, and the actions and the Log View
    // follow it.
    Click(RowOf("71"));
    // Answers Yes to the question Delete asks.
    script.answer(IDYES);
    form->acDelete.execute();
    ASSERT_FALSE(RowOf("71").valid());
    EXPECT_FALSE(form->lvTask.selected().valid());
    EXPECT_FALSE(form->acDelete.enabled());
    form->lvTask.setFocus();
    // The first Down after Delete selects a row again; each key is then followed by the same
    // checks.
    for (WPARAM key : {VK_DOWN, VK_DOWN, VK_UP, VK_END}) {
        winui_test::PressKey(key);
        expectFollowed("after Delete");
    }
    // One modal only: Delete's question.
    EXPECT_EQ(script.seen().size(), 1u) << "the question, and no error";
}

TEST_F(MainWindowTest, ClickOnARowSetsTheActionsAndShowsItsLog) {
    WriteTask(dir.WorkDir(), "61", {{"Name", "first"}});
    WriteTask(dir.WorkDir(), "62", {{"Name", "second"}});
    WriteBytes(LogFilePath(dir.WorkDir(), "62"), "line of 62\r\n");
    Open();
    winui::ListItem second = RowOf("62");
    // A running row: after the click Stop is on and Run off, and the log shows without pumping.
    second.setImageIndex(1);
    Click(second);
    EXPECT_EQ(form->lvTask.selected(), second);
    EXPECT_FALSE(form->acRun.enabled());
    EXPECT_TRUE(form->acStop.enabled());
    EXPECT_EQ(form->re_Log.lines(), std::vector<std::string>({"line of 62"}));
    second.setImageIndex(0);
}

TEST_F(MainWindowTest, WindowHasItsComponentsInPlace) {
    Open();
    EXPECT_EQ(form->ToolBar.bounds().height, 48);
    EXPECT_EQ(form->ToolBar.buttonCount(), 11);
    RECT b = form->btnNew.rect();
    EXPECT_EQ(b.right - b.left, 53);
    EXPECT_EQ(b.bottom - b.top, 44);
    EXPECT_EQ(form->btnNew.caption(), "New Task");
    EXPECT_EQ(form->btnRun.hint(), "Start run the selected task");
    EXPECT_EQ(form->btnEnbale.imageIndex(), imgEnable);
    RECT c = form->sbClearLog.rect();
    EXPECT_EQ(c.right - c.left, 85);
    EXPECT_EQ(form->PanelLog.bounds().height, 211);
    // il24 holds every image up to and including imgExit.
    EXPECT_EQ(form->il24.count(), imgExit + 1);
    EXPECT_EQ(form->ImageList1.count(), 2);
    EXPECT_EQ(form->ImageList1.width(), 19);
    EXPECT_EQ(form->ilLog.count(), 3);
    EXPECT_EQ(form->ilTray.count(), 1);

    // -1 marks column 1, whose width is not fixed and is only checked to be positive.
    const int widths[] = {148, -1, 115, 115, 90, 80};
    for (int i = 0; i < 6; ++i) {
        if (widths[i] > 0) {
            EXPECT_EQ(form->lvTask.columnWidth(i), widths[i]) << i;
        }
    }
    EXPECT_GT(form->lvTask.columnWidth(1), 0);
    // These columns are kept at most one pixel wide, out of sight.
    EXPECT_LE(form->lvTask.columnWidth(7), 1);
    EXPECT_LE(form->lvTask.columnWidth(8), 1);

    // Tabs at the bottom: the Log View's tab lies below its page.
    EXPECT_EQ(form->tsLogAll.caption(), "Log View");
    RECT tab{}, page{};
    TabCtrl_GetItemRect(form->pcLog.hwnd(), 0, &tab);
    GetWindowRect(form->tsLogAll.hwnd(), &page);
    // The page rectangle is mapped into the tab control's client coordinates so it can be compared
    // with the tab's rectangle.
    MapWindowPoints(nullptr, form->pcLog.hwnd(), reinterpret_cast<POINT *>(&page), 2);
    // Two pixels of overlap are allowed between the tab and the page's bottom edge.
    EXPECT_GE(tab.top, page.bottom - 2);

    // Menus: File, Actions, Tools, Help with their items.
    HMENU bar = form->MainMenu.handle();
    ASSERT_EQ(GetMenuItemCount(bar), 4);
    // The Actions menu has eight actions and three separators.
    EXPECT_EQ(GetMenuItemCount(GetSubMenu(bar, 1)), 11);
    EXPECT_EQ(GetMenuItemCount(GetSubMenu(bar, 3)), 4);
    // The row popup lists the same eleven items as the Actions menu.
    EXPECT_EQ(form->popSelected.count(), 11);
    EXPECT_EQ(form->pmuTray.count(), 6);
}

// Every text of the window, read from its live controls, against the
// window's tables word for word. No action has a shortcut: a menu item reads
// its action's caption alone.
TEST_F(MainWindowTest, TextsAreThoseOfItsTables) {
    using namespace winui_test;
    WriteTask(dir.WorkDir(), "71", {{"Name", "one"}});
    Open();
    EXPECT_EQ(TextOf(form->hwnd()), "Kestrovane");

    const struct {
        // A pointer to member lets one table check each action on the live form.
        winui::Action TfrmMain::*action;
        const char *caption;
        const char *hint; // "": none
    } actions[] = {
        {&TfrmMain::acRun, "Run", "Start run the selected task"},
        {&TfrmMain::acStop, "Stop", "Stop the selected task."},
        {&TfrmMain::acProperties, "Edit", "Edit the selected task."},
        {&TfrmMain::acDelete, "Delete", "Delete the selected task."},
        {&TfrmMain::acEnable, "Enable", "Activate the schedule trigger for the selected task."},
        {&TfrmMain::acDisable, "Disable", "Deactivate the schedule trigger for the selected task"},
        {&TfrmMain::acDuplicate, "Duplicate", "Duplicate the selected task."},
        {&TfrmMain::acNew, "New Task", "Create a new task"},
        {&TfrmMain::acSettings, "Settings", ""},
        {&TfrmMain::acHelpContents, "Help Contents", "Help Contents"},
        {&TfrmMain::acHomePage, "Home Page", ""},
        {&TfrmMain::acAbout, "About...", ""},
        {&TfrmMain::acShow, "Show", ""},
        {&TfrmMain::acHide, "Hide", ""},
        {&TfrmMain::acExit, "Exit", "Closes the application"},
    };
    for (const auto &a : actions) {
        EXPECT_EQ(((*form).*a.action).caption(), a.caption);
        EXPECT_EQ(((*form).*a.action).hint(), a.hint) << a.caption;
    }
    // Finds the hint listed for a caption; a separator or any caption not in the table gets an
    // empty hint.
    auto hintOf = [&](const std::string &caption) {
        for (const auto &a : actions)
            if (caption == a.caption)
                return std::string(a.hint);
        return std::string();
    };

    // Menus as the window shows them; Separator stands for a bar.
    const std::vector<std::string> taskActions = {"New Task", Separator, "Run",    "Stop",
                                                  Separator,  "Edit",    "Delete", "Duplicate",
                                                  Separator,  "Enable",  "Disable"};
    // The menu bar is read from the window itself rather than from MainMenu.
    HMENU bar = GetMenu(form->hwnd());
    const struct {
        const char *menu;
        HMENU handle;
        std::vector<std::string> items;
    } menus[] = {
        {"MainMenu", bar, {"&File", "&Actions", "&Tools", "&Help"}},
        {"&File", GetSubMenu(bar, 0), {"Exit"}},
        {"&Actions", GetSubMenu(bar, 1), taskActions},
        {"&Tools", GetSubMenu(bar, 2), {"Settings"}},
        {"&Help", GetSubMenu(bar, 3), {"Help Contents", Separator, "Home Page", "About..."}},
        {"popSelected", form->popSelected.handle(), taskActions},
        {"pmuTray",
         form->pmuTray.handle(),
         {"About...", Separator, "Hide", "Show", Separator, "Exit"}},
    };
    for (const auto &m : menus)
        EXPECT_EQ(MenuTexts(m.handle), m.items) << m.menu;

    // Tool bars: each button's caption and tooltip, the action's hint.
    const struct {
        const char *bar;
        HWND handle;
        std::vector<std::string> captions;
    } bars[] = {
        {"ToolBar",
         form->ToolBar.hwnd(),
         {"New Task", "Run", Separator, "Stop", "Edit", Separator, "Delete", "Duplicate", Separator,
          "Enable", "Disable"}},
        {"ToolBar1",
         form->ToolBar1.hwnd(),
         {"Clear Log", Separator, "Save as...", Separator, "Refresh Log"}},
    };
    // Tooltips are the hints of the actions behind the buttons. Clear Log, Save as and Refresh Log
    // are not in the table, so hintOf gives them an empty tooltip, as it does a separator.
    for (const auto &b : bars) {
        EXPECT_EQ(ToolBarTexts(b.handle), b.captions) << b.bar;
        std::vector<std::string> tips;
        for (const std::string &caption : b.captions)
            tips.push_back(hintOf(caption));
        EXPECT_EQ(ToolBarTooltips(b.handle), tips) << b.bar;
    }

    EXPECT_EQ(ColumnCaptions(form->lvTask.hwnd()),
              std::vector<std::string>({"Name", "Schedule", "Next Run Time", "Last Run Time",
                                        "Schedule Status", "Creator", "ID", "ScheName"}));
    // The row's run page keeps its tab hidden.
    EXPECT_EQ(TabCaptions(form->pcLog.hwnd()), std::vector<std::string>({"Log View"}));
    EXPECT_EQ(PanelTexts(form->StatusBar1.hwnd()),
              std::vector<std::string>({"Task Number: 1", ""}));
}

TEST_F(MainWindowTest, MinimisedStartFillsTheListAtTheFirstRestore) {
    WriteTask(dir.WorkDir(), "71", {{"Name", "one"}});
    // Minimize set to 1 starts the window hidden.
    Option("Minimize", "1");
    Open();
    EXPECT_EQ(form->MinimizeOnStart, 1);
    EXPECT_FALSE(form->visible());
    EXPECT_TRUE(form->Timer1.enabled());
    // Timer1 switches itself off after the start; the window stays hidden and the list empty, with
    // the filling left to the first restore.
    ASSERT_TRUE(PumpUntil([&] { return !form->Timer1.enabled(); }));
    EXPECT_FALSE(form->visible());
    EXPECT_EQ(form->lvTask.count(), 0);
    // A hand-over before the first restore finds no row.
    form->RunScheduledTask("71");
    EXPECT_EQ(form->lvTask.count(), 0);

    // The first Show fills the list.
    form->acShow.execute();
    EXPECT_TRUE(form->visible());
    ASSERT_EQ(form->lvTask.count(), 1);
    EXPECT_EQ(form->StatusBar1.panelText(0), "Task Number: 1");
    // Later hides and restores fill nothing again.
    form->acHide.execute();
    EXPECT_FALSE(form->visible());
    // A second Show leaves one row, not two.
    form->acShow.execute();
    EXPECT_EQ(form->lvTask.count(), 1);
}

TEST_F(MainWindowTest, MinimiseButtonHidesToTheIconAndADoubleClickRestores) {
    Open();
    // The minimise command hides the window instead of minimising it to the task bar.
    SendMessageA(form->hwnd(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_FALSE(form->visible());
    // Posts the tray icon's callback with a double click, as the shell would, and then delivers
    // it.
    PostMessageA(form->RzTrayIcon1->hwnd(), winui::TrayIcon::CallbackMessage,
                 form->RzTrayIcon1->id(), WM_LBUTTONDBLCLK);
    winui::app().processMessages();
    EXPECT_TRUE(form->visible());
}

TEST_F(MainWindowTest, CloseIsRefusedWhenMinimizeOnCloseIsOne) {
    const struct {
        const char *value;
        bool refused;
    } cases[] = {{"1", true}, {"0", false}, {"2", false}, {"x", false}};
    // Only the value "1" refuses; "0", "2" and a non-number do not.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        Option("MinimizeOnClose", c.value);
        Open();
        HWND h = form->hwnd();
        // Returning FALSE to WM_QUERYENDSESSION refuses to let the session end.
        EXPECT_EQ(SendMessageA(h, WM_QUERYENDSESSION, 0, 0), c.refused ? FALSE : TRUE);
        form->close();
        // Closing destroys the window unless refused; a refused close leaves it open.
        EXPECT_EQ(IsWindow(h) != FALSE, c.refused);
        if (c.refused) {
            EXPECT_TRUE(form->visible()); // neither hidden nor minimised
        }
        // Drops the form so the next case's Open builds a fresh window with the new option.
        form.reset();
    }
}

TEST_F(MainWindowTest, ExitTickWaitsWhileARowRuns) {
    WriteTask(dir.WorkDir(), "81", {{"Name", "one"}});
    Open();
    // A running row holds Exit back.
    Row(0).setImageIndex(1);
    form->acExit.execute();
    EXPECT_FALSE(form->visible()); // hidden at once
    EXPECT_TRUE(form->TimerExitApp.enabled());
    EXPECT_EQ(form->TimerExitApp.interval(), 500u);
    for (int tick = 0; tick < 3; ++tick) {
        // Each tick is called directly rather than waited for; while the row runs, the timer stays
        // on, the program keeps going and the tray icon stays.
        form->TimerExitAppTimer();
        EXPECT_TRUE(form->TimerExitApp.enabled());
        EXPECT_FALSE(winui::app().terminating());
        EXPECT_TRUE(IconShown(form->RzTrayIcon1->hwnd(), form->RzTrayIcon1->id()));
    }
    // Stops the timer and idles the row so nothing acts on them after the test.
    form->TimerExitApp.setEnabled(false);
    Row(0).setImageIndex(0);
}

// A plain timer callback gets no pointer of its own, so the callback reaches the form and the
// result through the global exitWatch.
struct ExitWatch {
    TfrmMain *form = nullptr;
    bool waitingWhileRunning = false;
};
ExitWatch *exitWatch;

// Ends the run a while after Exit, noting that the program still waited.
void CALLBACK EndTheRun(HWND, UINT, UINT_PTR id, DWORD) {
    // A thread timer without a window is killed by its id so the callback fires only once.
    KillTimer(nullptr, id);
    // Notes whether, at the moment the run ends, the program is still waiting on the exit timer
    // rather than already ending.
    exitWatch->waitingWhileRunning =
        !winui::app().terminating() && exitWatch->form->TimerExitApp.enabled();
    // The row going idle lets the next exit tick end the program.
    exitWatch->form->lvTask.item(0).setImageIndex(0);
}

TEST_F(MainWindowTest, ExitEndsTheProgramOnceNoRowRuns) {
    WriteTask(dir.WorkDir(), "82", {{"Name", "one"}});
    Option("MinimizeOnClose", "1"); // Exit ends it all the same
    Open();
    // Kept before the run, since the tray icon object is gone once the program ends.
    HWND icon = form->RzTrayIcon1->hwnd();
    UINT iconId = form->RzTrayIcon1->id();
    Row(0).setImageIndex(1);
    ExitWatch watch;
    watch.form = form.get();
    exitWatch = &watch;
    winui::app().setMainForm(form.get());
    // Exit runs inside the message loop. The 1200 ms timer outlasts the 500 ms exit interval, so
    // the ticks at 500 and 1000 ms find the row still running.
    winui::app().post([&] {
        form->acExit.execute();
        SetTimer(nullptr, 0, 1200, EndTheRun);
    });
    // Returns only once the program has ended.
    winui::app().run();
    winui::app().setMainForm(nullptr);
    exitWatch = nullptr;
    EXPECT_TRUE(watch.waitingWhileRunning);
    // Ending the program removed the tray icon object and its icon from the tray.
    EXPECT_EQ(form->RzTrayIcon1, nullptr);
    EXPECT_FALSE(IconShown(icon, iconId));
}

} // namespace
