/*
 * Shows six job flags as check boxes and writes them back. The table Boxes pairs each box, as a
 * pointer to a member of the page, with its flag. Because create and store walk the same six
 * pairs, a new flag box needs only a new row there. create must run before store, since store
 * reads the boxes that create makes.
 */
#include "taskmanager/scheduler/JobSheetSettingsPage.h"

namespace {

// One row of the table: which check box of the page stands for which job flag.
struct FlagBox {
    winui::CheckBox JobSheetSettingsPage::*box;
    DWORD flag;
};

const FlagBox Boxes[] = {
    {&JobSheetSettingsPage::DeleteWhenDone, TASK_FLAG_DELETE_WHEN_DONE},
    {&JobSheetSettingsPage::OnlyIfIdle, TASK_FLAG_START_ONLY_IF_IDLE},
    {&JobSheetSettingsPage::StopOnIdleEnd, TASK_FLAG_KILL_ON_IDLE_END},
    {&JobSheetSettingsPage::NotOnBatteries, TASK_FLAG_DONT_START_IF_ON_BATTERIES},
    {&JobSheetSettingsPage::StopOnBatteries, TASK_FLAG_KILL_IF_GOING_ON_BATTERIES},
    {&JobSheetSettingsPage::WakeToRun, TASK_FLAG_SYSTEM_REQUIRED},
};

} // namespace

void JobSheetSettingsPage::create(winui::TabSheet &page, const JobSheetData &d) {
    DeleteWhenDone.create(page, {.caption = "&Delete the task if it is not scheduled to run again",
                                 .bounds = {10, 14, 356, 18}});
    IdleTime.create(page, {.caption = "Idle Time", .bounds = {10, 46, 356, 72}});
    OnlyIfIdle.create(IdleTime, {.caption = "Only &start the task if the computer has been idle",
                                 .bounds = {12, 22, 336, 18}});
    StopOnIdleEnd.create(IdleTime, {.caption = "S&top the task if the computer ceases to be idle",
                                    .bounds = {12, 46, 336, 18}});
    PowerManagement.create(page, {.caption = "Power Management", .bounds = {10, 128, 356, 96}});
    NotOnBatteries.create(
        PowerManagement,
        {.caption = "Don't start the task if the computer is running on &batteries",
         .bounds = {12, 22, 336, 18}});
    StopOnBatteries.create(PowerManagement, {.caption = "Stop the task if battery &mode begins",
                                             .bounds = {12, 46, 336, 18}});
    WakeToRun.create(PowerManagement, {.caption = "&Wake the computer to run this task",
                                       .bounds = {12, 70, 336, 18}});
    // Values go in only after all the boxes exist; a box is checked when its flag is set in
    // d.Flags.
    for (const FlagBox &b : Boxes)
        (this->*b.box).setChecked((d.Flags & b.flag) != 0);
}

void JobSheetSettingsPage::store(JobSheetData &d) const {
    // Only the six flags of the table are passed to SetJobFlag, each with its box's checked state.
    for (const FlagBox &b : Boxes)
        SetJobFlag(d.Flags, b.flag, (this->*b.box).checked());
}
