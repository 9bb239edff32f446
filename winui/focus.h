// Where the keyboard focus goes when the program moves it, by the rules the
// dialog keys follow: tab order is the order of the windows (creation order),
// containers (WS_EX_CONTROLPARENT) are walked into, and only a control that
// is shown, enabled and a tab stop takes the focus.
#ifndef WINUI_FOCUS_H
#define WINUI_FOCUS_H

#include <windows.h>

namespace winui {

// The first control inside container, in tab order, that takes the focus;
// nullptr when none does.
HWND FirstTabStop(HWND container);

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
