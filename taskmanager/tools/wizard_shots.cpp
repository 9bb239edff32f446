// Shows the task wizard on one page, filled as a user would, for the
// screenshots of docs/: wizard_shots.exe <page 0-4> [inner tab 0-1]
#include "app.h"
#include "uTask.h"

#include <cstdlib>

// Missing or non-numeric arguments give page 0 and tab 0, because atoi returns 0 for them.
int main(int argc, char **argv) {
    const int pageIndex = argc > 1 ? std::atoi(argv[1]) : 0;
    const int tabIndex = argc > 2 ? std::atoi(argv[2]) : 0;
    TfrmTask wizard(nullptr);
    wizard.edtTaskName.setText("PEAP against the lab server");
    wizard.edtCreator.setText("tester");
    wizard.edtSecret.setText("testing123");
    wizard.edtSSID.setText("lab");
    wizard.cbxEAP.setItemIndex(FindItem(EapItems, "PEAP"));
    wizard.edtIdentity.setText("user");
    wizard.edtPassword.setText("password");
    // The fields are filled first, because the wizard then moves through its pages by Next clicks,
    // as a user's would.
    for (int i = 0; i < pageIndex; ++i)
        wizard.btnNext.click();
    // An inner page control is switched only when it lies on the active page and tabIndex names
    // one of its pages.
    if (winui::TabSheet *page = wizard.pcTask.activePage()) {
        for (winui::Control *c : {static_cast<winui::Control *>(&wizard.pcGeneral),
                                  static_cast<winui::Control *>(&wizard.pcNetwork),
                                  static_cast<winui::Control *>(&wizard.pcPhase)}) {
            auto *pc = static_cast<winui::PageControl *>(c);
            if (pc->parent() == page && tabIndex < pc->pageCount())
                pc->setActivePage(pc->page(tabIndex));
        }
    }
    // The wizard is brought to the front and its pending messages processed. It then stays up for
    // about seven seconds while the screenshot is taken, with messages processed only once between
    // the two sleeps.
    wizard.show();
    SetForegroundWindow(wizard.hwnd());
    winui::app().processMessages();
    Sleep(4000);
    winui::app().processMessages();
    Sleep(3000);
    return 0;
}
