// Shows one of Kestrovane's windows, filled as a user would, for the
// screenshots of docs/, and writes its outer rectangle ("x y width height")
// to rect-file:
//   window_shots.exe <rect-file> wizard <page 0-4> [inner tab 0-1]
//   window_shots.exe <rect-file> about | settings | splash
#include "taskmanager/program/About.h"
#include "taskmanager/program/uSettings.h"
#include "taskmanager/program/uSplash.h"
#include "taskmanager/program/uTask.h"
#include "winui/app.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>

namespace {

void FillWizard(TfrmTask &wizard, int pageIndex, int tabIndex) {
    wizard.edtTaskName.setText("PEAP against the lab server");
    wizard.edtSecret.setText("testing123");
    wizard.edtSSID.setText("lab");
    wizard.cbxEAP.setItemIndex(FindItem(EapItems, "PEAP"));
    wizard.edtIdentity.setText("user");
    wizard.edtPassword.setText("password");
    for (int i = 0; i < pageIndex; ++i)
        wizard.btnNext.click();
    if (winui::TabSheet *page = wizard.pcTask.activePage()) {
        for (winui::PageControl *pc : {&wizard.pcGeneral, &wizard.pcNetwork, &wizard.pcPhase}) {
            if (pc->parent() == page && tabIndex < pc->pageCount())
                pc->setActivePage(pc->page(tabIndex));
        }
    }
}

void WriteRect(const char *path, HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    if (FILE *f = std::fopen(path, "w")) {
        std::fprintf(f, "%ld %ld %ld %ld\n", r.left, r.top, r.right - r.left, r.bottom - r.top);
        std::fclose(f);
    }
}

// Shows the form in front, lets shown() change what its show step set, and
// keeps it up while the screenshot is taken.
void Present(winui::Form &form, const char *rectFile,
             const std::function<void()> &shown = nullptr) {
    form.show();
    SetForegroundWindow(form.hwnd());
    winui::app().processMessages();
    if (shown)
        shown();
    WriteRect(rectFile, form.hwnd());
    for (int i = 0; i < 70; ++i) {
        winui::app().processMessages();
        Sleep(100);
    }
}

} // namespace

int main(int argc, char **argv) {
    if (argc < 3)
        return 2;
    const char *rectFile = argv[1];
    const char *window = argv[2];
    if (std::strcmp(window, "wizard") == 0) {
        TfrmTask wizard(nullptr);
        FillWizard(wizard, argc > 3 ? std::atoi(argv[3]) : 0, argc > 4 ? std::atoi(argv[4]) : 0);
        // The show step puts in the user's name.
        Present(wizard, rectFile, [&] { wizard.edtCreator.setText("tester"); });
    } else if (std::strcmp(window, "about") == 0) {
        TfrmAbout about;
        Present(about, rectFile);
    } else if (std::strcmp(window, "settings") == 0) {
        TfrmSettings settings(nullptr);
        settings.cbSplash.setChecked(true);
        settings.cbMinimize.setChecked(true);
        Present(settings, rectFile);
    } else if (std::strcmp(window, "splash") == 0) {
        // Its own timer would free it after three seconds.
        TfrmSplash splash;
        splash.Timer1.setEnabled(false);
        Present(splash, rectFile);
    } else {
        return 2;
    }
    return 0;
}
