// The splash screen TfrmSplash, shown at start-up when Options.ini has
// [General] Splash = 1; it frees itself after three seconds.
#ifndef KESTROVANE_USPLASH_H
#define KESTROVANE_USPLASH_H

#include "winui/form.h"
#include "winui/image.h"
#include "winui/label.h"
#include "winui/timer.h"

class TfrmSplash : public winui::Form {
public:
    // Created hidden, with Timer1 running.
    TfrmSplash();

    void Timer1Timer();

    winui::Image Image1;
    winui::Image Image2;
    winui::Label Label1;
    winui::Timer Timer1;
};

// The splash screen while it is up; nullptr before and after.
extern TfrmSplash *frmSplash;

// Creates the splash screen into frmSplash, shows it and paints it at once,
// without waiting.
void ShowSplash();

#endif
