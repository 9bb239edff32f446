// Task page of our own job property sheet: program, parameters, working
// folder, comment, "run only if logged on" and enabled.
#ifndef TASKMANAGER_SCHEDULER_JOBSHEETTASKPAGE_H
#define TASKMANAGER_SCHEDULER_JOBSHEETTASKPAGE_H

#include "taskmanager/scheduler/JobSheetData.h"
#include "winui/checkbox.h"
#include "winui/edit.h"
#include "winui/label.h"
#include "winui/memo.h"
#include "winui/pagecontrol.h"

class JobSheetTaskPage {
public:
    // Creates the controls on the page, showing the job's values.
    void create(winui::TabSheet &page, const JobSheetData &d);
    // The controls' values into the data.
    void store(JobSheetData &d) const;

    winui::Label ProgramLabel, ParametersLabel, StartInLabel, CommentLabel;
    winui::Edit Program;
    winui::Edit Parameters;
    winui::Edit StartIn;
    winui::Memo Comment;
    winui::CheckBox RunOnlyIfLoggedOn;
    winui::CheckBox Enabled;
};

#endif
