#include "JobPropertySheet.h"

#include "JobSheetData.h"
#include "SchedulerError.h"
#include "app.h"
#include "modal.h"

#include <commctrl.h>
#include <mstask.h>
#include <prsht.h>

#include <vector>

namespace {

HWND openSheet = nullptr;

// Page size in dialog units, as the system's own job pages.
constexpr short PageWidth = 252;
constexpr short PageHeight = 218;

// An empty dialog template in memory; the page creates its controls itself.
std::vector<DWORD> PageTemplate(const wchar_t *title) {
    std::vector<WORD> w;
    auto dword = [&w](DWORD v) {
        w.push_back(LOWORD(v));
        w.push_back(HIWORD(v));
    };
    auto text = [&w](const wchar_t *s) {
        for (; *s; ++s)
            w.push_back(static_cast<WORD>(*s));
        w.push_back(0);
    };
    dword(WS_CHILD | WS_DISABLED | WS_CAPTION | DS_SETFONT | DS_3DLOOK | DS_CONTROL);
    dword(0);       // extended style
    w.push_back(0); // no items
    w.push_back(0); // x
    w.push_back(0); // y
    w.push_back(PageWidth);
    w.push_back(PageHeight);
    w.push_back(0); // no menu
    w.push_back(0); // default class
    text(title);
    w.push_back(8);
    text(L"MS Shell Dlg");
    std::vector<DWORD> aligned((w.size() + 1) / 2, 0);
    memcpy(aligned.data(), w.data(), w.size() * sizeof(WORD));
    return aligned;
}

int CALLBACK SheetCallback(HWND sheet, UINT msg, LPARAM) {
    if (msg == PSCB_INITIALIZED)
        openSheet = sheet;
    return 0;
}

// Shows the sheet modally; under a test hook it is created modeless, handed
// to the hook and closed with the button the hook answers. Returns the
// property sheet's result: positive after OK, 0 after Cancel.
INT_PTR RunSheet(PROPSHEETHEADERA &psh) {
    psh.dwFlags |= PSH_USECALLBACK;
    psh.pfnCallback = SheetCallback;
    if (!winui::HasModalHook()) {
        INT_PTR result = PropertySheetA(&psh);
        openSheet = nullptr;
        if (result < 0)
            RaiseLastOSError();
        return result;
    }

    psh.dwFlags |= PSH_MODELESS;
    HWND sheet = reinterpret_cast<HWND>(PropertySheetA(&psh));
    if (!sheet)
        RaiseLastOSError();
    openSheet = sheet;
    winui::ModalRequest req;
    req.kind = winui::ModalKind::Form;
    req.caption = psh.pszCaption;
    req.defaultAnswer = IDOK;
    req.escapeAnswer = IDCANCEL;
    int answer = winui::CallModalHook(req);
    PropSheet_PressButton(sheet, answer == IDOK ? PSBTN_OK : PSBTN_CANCEL);
    // A modeless sheet is done once it has no current page any more.
    const DWORD start = GetTickCount();
    while (PropSheet_GetCurrentPageHwnd(sheet) && GetTickCount() - start < 5000) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        Sleep(1);
    }
    DestroyWindow(sheet);
    openSheet = nullptr;
    return answer == IDOK ? 1 : 0;
}

PROPSHEETHEADERA SheetHeader(HWND owner, const std::string &caption) {
    PROPSHEETHEADERA psh{};
    psh.dwSize = sizeof psh;
    psh.dwFlags = PSH_NOAPPLYNOW;
    psh.hwndParent = owner;
    psh.hInstance = GetModuleHandleA(nullptr);
    psh.pszCaption = caption.c_str();
    psh.nStartPage = 1; // Schedule
    return psh;
}

// The system's own pages, where the Task Scheduler provides them.
bool SystemPages(ITask *task, HPROPSHEETPAGE pages[3]) {
    ComRef<IProvideTaskPage> provider;
    if (FAILED(task->QueryInterface(IID_IProvideTaskPage, provider.PutVoid())) || !provider)
        return false;
    const TASKPAGE kinds[3] = {TASKPAGE_TASK, TASKPAGE_SCHEDULE, TASKPAGE_SETTINGS};
    for (int i = 0; i < 3; ++i) {
        if (FAILED(provider->GetPage(kinds[i], TRUE, &pages[i]))) {
            for (int k = 0; k < i; ++k)
                DestroyPropertySheetPage(pages[k]);
            return false;
        }
    }
    return true;
}

} // namespace

HWND OpenJobPropertySheet() {
    return openSheet;
}

bool ShowJobPropertySheet(const JobRef &job, HWND owner) {
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_DATE_CLASSES | ICC_LISTVIEW_CLASSES | ICC_TAB_CLASSES};
    InitCommonControlsEx(&icc);
    const std::string caption = winui::app().title();

    HPROPSHEETPAGE system[3] = {};
    if (SystemPages(job->Task(), system)) {
        // The pages save the job themselves on OK.
        PROPSHEETHEADERA psh = SheetHeader(owner, caption);
        psh.nPages = 3;
        psh.phpage = system;
        return RunSheet(psh) > 0;
    }

    JobSheetData data = JobSheetData::FromJob(*job);
    std::vector<DWORD> templates[3] = {PageTemplate(L"Task"), PageTemplate(L"Schedule"),
                                       PageTemplate(L"Settings")};
    const DLGPROC procs[3] = {TaskPageProc, SchedulePageProc, SettingsPageProc};
    PROPSHEETPAGEA pages[3] = {};
    for (int i = 0; i < 3; ++i) {
        pages[i].dwSize = sizeof pages[i];
        pages[i].dwFlags = PSP_DLGINDIRECT;
        pages[i].hInstance = GetModuleHandleA(nullptr);
        pages[i].pResource = reinterpret_cast<LPCDLGTEMPLATE>(templates[i].data());
        pages[i].pfnDlgProc = procs[i];
        pages[i].lParam = reinterpret_cast<LPARAM>(&data);
    }
    PROPSHEETHEADERA psh = SheetHeader(owner, caption);
    psh.dwFlags |= PSH_PROPSHEETPAGE;
    psh.nPages = 3;
    psh.ppsp = pages;
    RunSheet(psh);
    if (!data.Applied)
        return false;
    data.SaveTo(*job);
    return true;
}
