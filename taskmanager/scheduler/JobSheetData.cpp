#include "JobSheetData.h"

#include <prsht.h>

JobSheetData JobSheetData::FromJob(TJclScheduledTask &job) {
    job.RefreshTriggers();
    JobSheetData d;
    d.Program = job.ApplicationName();
    d.Parameters = job.Parameters();
    d.WorkingFolder = job.WorkingDirectory();
    d.Comment = job.Comment();
    d.Flags = job.Flags();
    for (int i = 0; i < job.TriggerCount(); ++i)
        d.Triggers.push_back(job.Trigger(i).Record);
    return d;
}

void JobSheetData::SaveTo(TJclScheduledTask &job) const {
    job.SetApplicationName(Program);
    job.SetParameters(Parameters);
    job.SetWorkingDirectory(WorkingFolder);
    job.SetComment(Comment);
    job.SetFlags(Flags);
    job.SetTriggers(Triggers);
    job.Save();
}

HWND AddControl(HWND page, const char *cls, const char *text, DWORD style, int x, int y, int cx,
                int cy, int id, DWORD exStyle) {
    RECT r = {x, y, x + cx, y + cy};
    MapDialogRect(page, &r);
    HWND h = CreateWindowExA(exStyle, cls, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top,
                             r.right - r.left, r.bottom - r.top, page,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                             GetModuleHandleA(nullptr), nullptr);
    SendMessageA(h, WM_SETFONT, SendMessageA(page, WM_GETFONT, 0, 0), FALSE);
    return h;
}

std::string ControlText(HWND control) {
    int n = GetWindowTextLengthA(control);
    std::string s(n + 1, '\0');
    GetWindowTextA(control, &s[0], n + 1);
    s.resize(n);
    return s;
}

JobSheetData *PageData(HWND page) {
    return reinterpret_cast<JobSheetData *>(GetWindowLongPtrA(page, DWLP_USER));
}

void SetPageData(HWND page, LPARAM propSheetPage) {
    auto *psp = reinterpret_cast<PROPSHEETPAGEA *>(propSheetPage);
    SetWindowLongPtrA(page, DWLP_USER, psp->lParam);
}

bool StorePageOnLeave(HWND page, LPARAM notify, void (*store)(HWND page, JobSheetData &d)) {
    const auto *hdr = reinterpret_cast<const NMHDR *>(notify);
    JobSheetData *d = PageData(page);
    if (!d || (hdr->code != PSN_KILLACTIVE && hdr->code != PSN_APPLY))
        return false;
    store(page, *d);
    if (hdr->code == PSN_APPLY)
        d->Applied = true;
    SetWindowLongPtrA(page, DWLP_MSGRESULT, FALSE);
    return true;
}
