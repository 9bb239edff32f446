// Settings page: the job flags of the system's own Settings page.
#include "JobSheetData.h"
#include "JobSheetIds.h"

#include <commctrl.h>

namespace {

struct FlagBox {
    int id;
    DWORD flag;
    const char *caption;
    int y;
};

const FlagBox Boxes[] = {
    {IDC_JOB_DELETE_WHEN_DONE, TASK_FLAG_DELETE_WHEN_DONE,
     "Delete the task if it is not scheduled to run again", 10},
    {IDC_JOB_ONLY_IF_IDLE, TASK_FLAG_START_ONLY_IF_IDLE,
     "Only start the task if the computer has been idle", 44},
    {IDC_JOB_KILL_ON_IDLE_END, TASK_FLAG_KILL_ON_IDLE_END,
     "Stop the task if the computer ceases to be idle", 58},
    {IDC_JOB_NOT_ON_BATTERIES, TASK_FLAG_DONT_START_IF_ON_BATTERIES,
     "Don't start the task if the computer is running on batteries", 92},
    {IDC_JOB_KILL_ON_BATTERIES, TASK_FLAG_KILL_IF_GOING_ON_BATTERIES,
     "Stop the task if battery mode begins", 106},
    {IDC_JOB_WAKE, TASK_FLAG_SYSTEM_REQUIRED, "Wake the computer to run this task", 120},
};

void CreateControls(HWND page, const JobSheetData &d) {
    AddControl(page, "BUTTON", "Idle Time", BS_GROUPBOX, 7, 30, 238, 44, -1);
    AddControl(page, "BUTTON", "Power Management", BS_GROUPBOX, 7, 80, 238, 56, -1);
    for (const FlagBox &b : Boxes) {
        int x = b.y == 10 ? 7 : 14;
        AddControl(page, "BUTTON", b.caption, WS_TABSTOP | BS_AUTOCHECKBOX, x, b.y, 225, 10, b.id);
        CheckDlgButton(page, b.id, (d.Flags & b.flag) ? BST_CHECKED : BST_UNCHECKED);
    }
}

void Store(HWND page, JobSheetData &d) {
    for (const FlagBox &b : Boxes) {
        if (IsDlgButtonChecked(page, b.id) == BST_CHECKED)
            d.Flags |= b.flag;
        else
            d.Flags &= ~b.flag;
    }
}

} // namespace

INT_PTR CALLBACK SettingsPageProc(HWND page, UINT msg, WPARAM, LPARAM lParam) {
    switch (msg) {
    case WM_INITDIALOG:
        SetPageData(page, lParam);
        CreateControls(page, *PageData(page));
        return TRUE;
    case WM_NOTIFY:
        return StorePageOnLeave(page, lParam, Store);
    }
    return FALSE;
}
