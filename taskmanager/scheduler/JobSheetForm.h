// Our own job property sheet, for when the Task Scheduler provides no pages
// of its own (always under Wine): the pages Task, Schedule and Settings on a
// page control, with OK and Cancel.
#ifndef TASKMANAGER_SCHEDULER_JOBSHEETFORM_H
#define TASKMANAGER_SCHEDULER_JOBSHEETFORM_H

#include "taskmanager/scheduler/JobSheetData.h"
#include "taskmanager/scheduler/JobSheetSchedulePage.h"
#include "taskmanager/scheduler/JobSheetSettingsPage.h"
#include "taskmanager/scheduler/JobSheetTaskPage.h"
#include "winui/button.h"
#include "winui/form.h"
#include "winui/pagecontrol.h"

#include <windows.h>

#include <string>

class JobSheetForm : public winui::Form {
public:
    // Created hidden over owner, on the Schedule page. The pages edit d.
    JobSheetForm(JobSheetData &d, HWND owner, const std::string &caption);
    // Every page's controls into the data (OK).
    void store();

    winui::PageControl Pages;
    winui::TabSheet TaskSheet;
    winui::TabSheet ScheduleSheet;
    winui::TabSheet SettingsSheet;
    JobSheetTaskPage Task;
    JobSheetSchedulePage Schedule;
    JobSheetSettingsPage Settings;
    winui::Button OkButton;
    winui::Button CancelButton;

private:
    JobSheetData &data_;
};

#endif
