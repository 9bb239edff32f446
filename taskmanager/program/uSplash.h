// The splash screen TfrmSplash, shown at start-up when Options.ini has
// [General] Splash = 1.
#ifndef KESTROVANE_USPLASH_H
#define KESTROVANE_USPLASH_H

// Shows the splash screen, which closes itself after three seconds. The
// splash screen itself is not built yet: this shows nothing.
void ShowSplash();

#endif
