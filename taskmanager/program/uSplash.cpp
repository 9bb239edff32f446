/*
 * Builds a borderless, topmost splash form of fixed size whose black pixels are see-through, and
 * ShowSplash stores it in the global frmSplash. The form's three-second timer stops itself and
 * deletes whatever frmSplash points at, so the form ends only through that global.
 */
#include "taskmanager/program/uSplash.h"

TfrmSplash *frmSplash = nullptr;

TfrmSplash::TfrmSplash() {
    winui::FormSettings s;
    s.className = "TfrmSplash";
    s.clientWidth = 552;
    s.clientHeight = 280;
    s.position = winui::Position::ScreenCenter;
    s.border = winui::BorderStyle::None;
    s.topMost = true;
    // Shown before the main window, it would otherwise have a blank
    // taskbar button of its own.
    s.toolWindow = true;
    s.transparentColor = RGB(0, 0, 0);
    create(s);

    Image1.create(*this, {.bounds = {0, 0, 552, 280}, .align = winui::Align::Client});
    Image1.loadFromResource("SPLASH");
    Image2.create(*this, {.bounds = {98, 118, 32, 32}});
    Image2.loadIcon("MAINICON");
    // Over the picture: a sibling created later lies beneath.
    SetWindowPos(Image2.hwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    winui::LabelSettings ls;
    ls.caption = "Kestrovane";
    ls.bounds = {136, 115, 361, 35};
    ls.bold = true;
    ls.fontHeight = 35;
    ls.color = RGB(0, 0, 255);
    ls.transparent = true;
    Label1.create(*this, ls);

    Timer1.setInterval(3000);
    Timer1.onTimer = [this] { Timer1Timer(); };
    Timer1.setEnabled(true);
    doCreate();
}

void TfrmSplash::Timer1Timer() {
    // Stopped first so no second tick arrives for a form that is being freed.
    Timer1.setEnabled(false);
    if (frmSplash) {
        TfrmSplash *splash = frmSplash;
        // Cleared before the delete, so code that checks frmSplash while the form is torn down
        // sees nullptr.
        frmSplash = nullptr;
        delete splash;
    }
}

void ShowSplash() {
    frmSplash = new TfrmSplash();
    frmSplash->show();
    UpdateWindow(frmSplash->hwnd());
}
