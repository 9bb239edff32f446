// The job property sheet: the system's pages Task, Schedule and Settings
// where the Task Scheduler provides them, else a sheet of our own with the
// same three pages. Caption: the application title; no Apply button; opens
// on the Schedule page; modal over the owner.
//
// With a test hook installed (winui/modal.h) our own sheet, a form, is
// handed to the hook as a ModalKind::Form request with req.form the sheet
// (OpenJobPropertySheet() gives it too): the hook sets the pages' controls
// and returns IDOK or IDCANCEL. The system's pages go to the hook as a
// request without a form; its answer presses that button of theirs.
#ifndef TASKMANAGER_SCHEDULER_JOBPROPERTYSHEET_H
#define TASKMANAGER_SCHEDULER_JOBPROPERTYSHEET_H

#include "taskmanager/scheduler/TaskSchedule.h"

#include <windows.h>

class JobSheetForm;

// True after OK, with the job saved; false after Cancel, with nothing saved.
bool ShowJobPropertySheet(const JobRef &job, HWND owner);

// Our own sheet while it is open, else null.
JobSheetForm *OpenJobPropertySheet();

#endif
