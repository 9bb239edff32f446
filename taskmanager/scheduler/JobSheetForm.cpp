/*
 * Builds a fixed-size dialog with a three-tab page control whose Task, Schedule and Settings pages
 * are all given the same JobSheetData, plus OK and Cancel buttons that close it with IDOK or
 * IDCANCEL. The pages change that data as the user edits, and store pulls each page's remaining
 * control values into it once OK is chosen. The data belongs to the caller and must outlive the
 * form, which holds only a reference to it.
 */
#include "taskmanager/scheduler/JobSheetForm.h"

JobSheetForm::JobSheetForm(JobSheetData &d, HWND owner, const std::string &caption) : data_(d) {
    winui::FormSettings s;
    s.className = "TfrmJobSheet";
    s.caption = caption;
    s.clientWidth = 400;
    s.clientHeight = 430;
    s.border = winui::BorderStyle::Dialog;
    s.icon = nullptr;
    // The owner is the form that asks (the task wizard); without one the
    // sheet stands alone in the middle of the screen.
    s.owner = winui::FormOfWindow(owner);
    // With no owner form, FormOfWindow's result is null and the sheet falls back to the screen
    // centre.
    s.position = s.owner ? winui::Position::OwnerFormCenter : winui::Position::ScreenCenter;
    create(s);

    Pages.create(*this, {.bounds = {8, 8, 384, 380}});
    TaskSheet.create(Pages, {.caption = "Task"});
    ScheduleSheet.create(Pages, {.caption = "Schedule"});
    SettingsSheet.create(Pages, {.caption = "Settings"});
    Task.create(TaskSheet, d);
    Schedule.create(ScheduleSheet, d);
    Settings.create(SettingsSheet, d);
    Pages.setActivePage(&ScheduleSheet);

    OkButton.create(
        *this,
        {.caption = "OK", .bounds = {230, 398, 78, 24}, .isDefault = true, .modalResult = IDOK});
    CancelButton.create(*this, {.caption = "Cancel",
                                .bounds = {314, 398, 78, 24},
                                .isCancel = true,
                                .modalResult = IDCANCEL});
    doCreate();
}

void JobSheetForm::store() {
    Task.store(data_);
    // The Schedule page takes no argument because it kept its own pointer to the data when it was
    // created.
    Schedule.store();
    Settings.store(data_);
}
