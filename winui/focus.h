// Where the keyboard focus goes when the program or Tab moves it: tab order
// is the order of the windows (creation order), containers
// (WS_EX_CONTROLPARENT) are walked into, and only a control that is shown,
// enabled and a tab stop takes the focus. A container that is a tab stop
// itself (a tab strip over its pages) comes before what it holds.
#ifndef WINUI_FOCUS_H
#define WINUI_FOCUS_H

#include <windows.h>

namespace winui {

// The first field inside container, in tab order, that takes the focus
// (a tab strip is passed over for the fields of its page); nullptr when
// none does.
HWND FirstTabStop(HWND container);

// The tab stop that Tab (or Shift+Tab, backward) reaches from the window
// "from" inside root, going round at the ends; nullptr when root holds no
// tab stop. From root itself, or a window outside it, Tab reaches the first
// stop and Shift+Tab the last.
HWND NextTabStop(HWND root, HWND from, bool backward);

// Gives control the focus as Tab arriving there would: a single-line edit's
// whole text is selected. A multi-line field keeps its caret, as the class
// library's memos do: a long text is not selected and scrolled to its end.
void FocusAsTab(HWND control);

// Whether the focus is on container or on a window inside it.
bool HoldsFocus(HWND container);

// Whether the control could take the focus now: it and every window above
// it shown, and it enabled.
bool CanTakeFocus(HWND control);

// A multi-line field asks for every key, Tab and Escape included: the edit
// then types a tab or leaves the dialog keys stuck on its parent, and on
// Escape sends WM_CLOSE to its parent. Its WM_GETDLGCODE answer, given the
// class's own, with Tab and Escape left to the form: Tab moves on and Escape
// does what it does on the form.
LRESULT LeaveTabAndEscapeToForm(LRESULT dlgCode, LPARAM message);

} // namespace winui

#endif
