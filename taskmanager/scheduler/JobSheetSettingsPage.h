// Settings page of our own job property sheet: the job flags of the
// system's own Settings page.
#ifndef TASKMANAGER_SCHEDULER_JOBSHEETSETTINGSPAGE_H
#define TASKMANAGER_SCHEDULER_JOBSHEETSETTINGSPAGE_H

#include "taskmanager/scheduler/JobSheetData.h"
#include "winui/checkbox.h"
#include "winui/groupbox.h"
#include "winui/pagecontrol.h"

class JobSheetSettingsPage {
public:
    void create(winui::TabSheet &page, const JobSheetData &d);
    void store(JobSheetData &d) const;

    winui::CheckBox DeleteWhenDone;
    winui::GroupBox IdleTime;
    winui::CheckBox OnlyIfIdle;
    winui::CheckBox StopOnIdleEnd;
    winui::GroupBox PowerManagement;
    winui::CheckBox NotOnBatteries;
    winui::CheckBox StopOnBatteries;
    winui::CheckBox WakeToRun;
};

#endif
