// The job property sheet: the system's pages Task, Schedule and Settings
// where the Task Scheduler provides them, else a sheet of our own with the
// same three pages. Caption: the application title; no Apply button; opens
// on the Schedule page; modal over the owner.
//
// With a test hook installed (winui/modal.h) the sheet is created modeless
// and handed to the hook as a ModalKind::Form request (req.form stays null;
// OpenJobPropertySheet() gives the sheet window): the hook sets the pages'
// controls and returns IDOK or IDCANCEL, which then presses that button.
#ifndef TASKMANAGER_SCHEDULER_JOBPROPERTYSHEET_H
#define TASKMANAGER_SCHEDULER_JOBPROPERTYSHEET_H

#include "TaskSchedule.h"

#include <windows.h>

// True after OK, with the job saved; false after Cancel, with nothing saved.
bool ShowJobPropertySheet(const JobRef &job, HWND owner);

// The property sheet window while one is open, else null.
HWND OpenJobPropertySheet();

#endif
