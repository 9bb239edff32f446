// The keys that move the focus or the page inside a form, handled before
// the system's dialog keys, which walk no tab strip and check no plain
// radio button: Tab and Shift+Tab (tab strips are tab stops before their
// pages), Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+PgDn and Ctrl+PgUp (the innermost
// tab strip around the focus changes its tab; in a dialog, else the first
// one shown), and the arrows in a radio group (the button reached is
// checked).
#ifndef WINUI_NAVIGATIONKEYS_H
#define WINUI_NAVIGATIONKEYS_H

#include <windows.h>

namespace winui {

// Handles msg when it is one of these keys for the form whose window is
// root; false leaves it to the dialog keys.
bool HandleNavigationKey(HWND root, const MSG &msg);

} // namespace winui

#endif
