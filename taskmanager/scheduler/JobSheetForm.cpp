#include "JobSheetForm.h"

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
    s.position = s.owner ? winui::Position::OwnerFormCenter : winui::Position::ScreenCenter;
    create(s);

    Pages.create(*this, {{8, 8, 384, 380}});
    TaskSheet.create(Pages, {"Task"});
    ScheduleSheet.create(Pages, {"Schedule"});
    SettingsSheet.create(Pages, {"Settings"});
    Task.create(TaskSheet, d);
    Schedule.create(ScheduleSheet, d);
    Settings.create(SettingsSheet, d);
    Pages.setActivePage(&ScheduleSheet);

    OkButton.create(*this, {"OK", {230, 398, 78, 24}, winui::Align::None, true, true, false, IDOK});
    CancelButton.create(
        *this, {"Cancel", {314, 398, 78, 24}, winui::Align::None, true, false, true, IDCANCEL});
    doCreate();
}

void JobSheetForm::store() {
    Task.store(data_);
    Schedule.store();
    Settings.store(data_);
}
