// What our own job property sheet edits: a copy of the job's settings that
// the pages change and OK writes back.
#ifndef TASKMANAGER_SCHEDULER_JOBSHEETDATA_H
#define TASKMANAGER_SCHEDULER_JOBSHEETDATA_H

#include "TaskSchedule.h"

#include <string>
#include <vector>

struct JobSheetData {
    std::string Program;
    std::string Parameters;
    std::string WorkingFolder;
    std::string Comment;
    DWORD Flags = 0; // TASK_FLAG_DISABLED off means Enabled
    std::vector<TASK_TRIGGER> Triggers;
    bool Applied = false; // set by OK

    // Reads the job in memory, its triggers afresh.
    static JobSheetData FromJob(TJclScheduledTask &job);
    // Sets everything on the job in memory and saves it.
    void SaveTo(TJclScheduledTask &job) const;
};

// The pages; each takes a JobSheetData through its PROPSHEETPAGE's lParam.
INT_PTR CALLBACK TaskPageProc(HWND page, UINT msg, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK SchedulePageProc(HWND page, UINT msg, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK SettingsPageProc(HWND page, UINT msg, WPARAM wParam, LPARAM lParam);

// Shared by the pages: a child control placed in dialog units, in the
// page's font.
HWND AddControl(HWND page, const char *cls, const char *text, DWORD style, int x, int y, int cx,
                int cy, int id, DWORD exStyle = 0);
std::string ControlText(HWND control);
// The page's data, kept in DWLP_USER from WM_INITDIALOG on.
JobSheetData *PageData(HWND page);
void SetPageData(HWND page, LPARAM propSheetPage);
// A page's WM_NOTIFY on leaving it (PSN_KILLACTIVE) and on OK (PSN_APPLY):
// its controls go into the data through store, and OK marks the data
// applied. True when the notification was one of these two.
bool StorePageOnLeave(HWND page, LPARAM notify, void (*store)(HWND page, JobSheetData &d));

#endif
