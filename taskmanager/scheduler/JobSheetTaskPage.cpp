// Task page: program, parameters, working folder, comment, "run only if
// logged on" and enabled.
#include "JobSheetData.h"
#include "JobSheetIds.h"

#include <commctrl.h>

static void SetFlag(DWORD &flags, DWORD flag, bool on) {
    flags = on ? (flags | flag) : (flags & ~flag);
}

static bool Checked(HWND page, int id) {
    return IsDlgButtonChecked(page, id) == BST_CHECKED;
}

static void CreateControls(HWND page) {
    const DWORD edit = WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
    AddControl(page, "STATIC", "Run:", 0, 7, 10, 50, 8, -1);
    AddControl(page, "EDIT", "", edit, 60, 8, 185, 12, IDC_JOB_PROGRAM, WS_EX_CLIENTEDGE);
    AddControl(page, "STATIC", "Parameters:", 0, 7, 28, 50, 8, -1);
    AddControl(page, "EDIT", "", edit, 60, 26, 185, 12, IDC_JOB_PARAMETERS, WS_EX_CLIENTEDGE);
    AddControl(page, "STATIC", "Start in:", 0, 7, 46, 50, 8, -1);
    AddControl(page, "EDIT", "", edit, 60, 44, 185, 12, IDC_JOB_WORKDIR, WS_EX_CLIENTEDGE);
    AddControl(page, "STATIC", "Comments:", 0, 7, 64, 50, 8, -1);
    AddControl(page, "EDIT", "",
               WS_TABSTOP | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN,
               60, 62, 185, 50, IDC_JOB_COMMENT, WS_EX_CLIENTEDGE);
    AddControl(page, "BUTTON", "Run only if logged on", WS_TABSTOP | BS_AUTOCHECKBOX, 60, 120, 185,
               10, IDC_JOB_LOGGEDON);
    AddControl(page, "BUTTON", "Enabled (scheduled task runs at specified time)",
               WS_TABSTOP | BS_AUTOCHECKBOX, 7, 196, 238, 10, IDC_JOB_ENABLED);
}

static void Show(HWND page, const JobSheetData &d) {
    SetDlgItemTextA(page, IDC_JOB_PROGRAM, d.Program.c_str());
    SetDlgItemTextA(page, IDC_JOB_PARAMETERS, d.Parameters.c_str());
    SetDlgItemTextA(page, IDC_JOB_WORKDIR, d.WorkingFolder.c_str());
    SetDlgItemTextA(page, IDC_JOB_COMMENT, d.Comment.c_str());
    CheckDlgButton(page, IDC_JOB_LOGGEDON,
                   (d.Flags & TASK_FLAG_RUN_ONLY_IF_LOGGED_ON) ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(page, IDC_JOB_ENABLED,
                   (d.Flags & TASK_FLAG_DISABLED) ? BST_UNCHECKED : BST_CHECKED);
}

static void Store(HWND page, JobSheetData &d) {
    d.Program = ControlText(GetDlgItem(page, IDC_JOB_PROGRAM));
    d.Parameters = ControlText(GetDlgItem(page, IDC_JOB_PARAMETERS));
    d.WorkingFolder = ControlText(GetDlgItem(page, IDC_JOB_WORKDIR));
    d.Comment = ControlText(GetDlgItem(page, IDC_JOB_COMMENT));
    SetFlag(d.Flags, TASK_FLAG_RUN_ONLY_IF_LOGGED_ON, Checked(page, IDC_JOB_LOGGEDON));
    SetFlag(d.Flags, TASK_FLAG_DISABLED, !Checked(page, IDC_JOB_ENABLED));
}

INT_PTR CALLBACK TaskPageProc(HWND page, UINT msg, WPARAM, LPARAM lParam) {
    switch (msg) {
    case WM_INITDIALOG:
        SetPageData(page, lParam);
        CreateControls(page);
        Show(page, *PageData(page));
        return TRUE;
    case WM_NOTIFY:
        return StorePageOnLeave(page, lParam, Store);
    }
    return FALSE;
}
