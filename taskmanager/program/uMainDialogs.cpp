// The main window's actions that open the program's dialogs.
#include "About.h"
#include "uMain.h"
#include "uSettings.h"

#include <memory>

void TfrmMain::acSettingsExecute() {
    std::unique_ptr<TfrmSettings> form(new TfrmSettings(this));
    form->showModal();
}

void TfrmMain::acAboutExecute() {
    ShowAbout();
}
