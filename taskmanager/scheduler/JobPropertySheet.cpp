#include "taskmanager/scheduler/JobPropertySheet.h"

#include "taskmanager/scheduler/JobSheetForm.h"
#include "taskmanager/scheduler/SchedulerError.h"
#include "winui/app.h"
#include "winui/modal.h"

#include <mstask.h>
#include <prsht.h>

#include <string>

namespace {

JobSheetForm *openSheet = nullptr;

// The system's pages: shown modally; under a test hook created modeless,
// handed to the hook and closed with the button it answers. Returns the
// property sheet's result: positive after OK, 0 after Cancel.
INT_PTR RunSheet(PROPSHEETHEADERA &psh) {
    winui::ModalWindowOpen open;
    if (!winui::HasModalHook()) {
        INT_PTR result = PropertySheetA(&psh);
        if (result < 0)
            RaiseLastOSError();
        return result;
    }

    psh.dwFlags |= PSH_MODELESS;
    HWND sheet = reinterpret_cast<HWND>(PropertySheetA(&psh));
    if (!sheet)
        RaiseLastOSError();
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
        winui::app().processMessages();
        Sleep(1);
    }
    DestroyWindow(sheet);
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
    winui::ComRef<IProvideTaskPage> provider;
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

// The open sheet, for the tests' hook; cleared however the showing ends.
struct OpenSheet {
    explicit OpenSheet(JobSheetForm &sheet) { openSheet = &sheet; }
    ~OpenSheet() { openSheet = nullptr; }
};

} // namespace

JobSheetForm *OpenJobPropertySheet() {
    return openSheet;
}

bool ShowJobPropertySheet(const JobRef &job, HWND owner) {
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
    JobSheetForm sheet(data, owner, caption);
    int result;
    {
        OpenSheet open(sheet);
        result = sheet.showModal();
    }
    if (result != IDOK)
        return false;
    sheet.store();
    data.SaveTo(*job);
    return true;
}
