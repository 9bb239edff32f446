// Schedule page of our own job property sheet: the job's triggers with New
// and Delete, and the selected trigger's kind (once, daily, weekly, monthly,
// at system start, at logon), start date, start time and recurrence. Other
// kinds (weekday of the month, idle) are listed and deletable as they are.
#ifndef TASKMANAGER_SCHEDULER_JOBSHEETSCHEDULEPAGE_H
#define TASKMANAGER_SCHEDULER_JOBSHEETSCHEDULEPAGE_H

#include "taskmanager/scheduler/JobSheetData.h"
#include "winui/button.h"
#include "winui/checkbox.h"
#include "winui/combobox.h"
#include "winui/datetimepicker.h"
#include "winui/label.h"
#include "winui/listview.h"
#include "winui/pagecontrol.h"
#include "winui/spinedit.h"

// Order of the entries of the kind box.
enum JobSheetKind { KindDaily, KindWeekly, KindMonthly, KindOnce, KindAtStartup, KindAtLogon };

class JobSheetSchedulePage {
public:
    // The page edits d.Triggers in place; d outlives the page.
    void create(winui::TabSheet &page, JobSheetData &d);
    // The editors into the selected trigger.
    void store();

    winui::ListView Triggers;
    winui::Button NewButton;
    winui::Button DeleteButton;
    winui::Label KindLabel, TimeLabel, DateLabel;
    winui::ComboBox Kind;
    winui::DateTimePicker StartTime;
    winui::DateTimePicker StartDate;
    winui::Label EveryLabel;
    winui::SpinEdit Every; // days or weeks
    winui::Label EveryUnit;
    winui::CheckBox Weekdays[7]; // Monday .. Sunday
    winui::Label DayLabel;
    winui::SpinEdit MonthDay;
    winui::Label MonthLabel;

private:
    void fillList(int select);
    void loadEditors();
    bool storeEditors();
    void enableEditors(int kind);
    void editorChanged();
    void addTrigger();
    void deleteTrigger();
    void selectRow(int row);

    JobSheetData *data_ = nullptr;
    int row_ = -1;         // the trigger the editors show
    bool loading_ = false; // editors being filled: their changes are ours
};

#endif
