// How Kestrovane's windows are made: every one in the program's font, the
// dialogs in a fixed frame centred on their owner with their buttons on a
// strip along the bottom.
#ifndef KESTROVANE_FORMSTYLE_H
#define KESTROVANE_FORMSTYLE_H

#include "winui/form.h"
#include "winui/panel.h"

#include <string>

// A window in the program's font (Tahoma, 8 points).
winui::FormSettings ProgramFormSettings(const char *className, const std::string &caption);

// A dialog: a fixed dialog frame centred on `owner`, with the client area
// given, in the program's font.
winui::FormSettings DialogFormSettings(const char *className, const std::string &caption,
                                       int clientWidth, int clientHeight, winui::Form *owner);

// The strip along the dialog's bottom, `height` high, that holds its buttons.
void MakeButtonStrip(winui::Panel &strip, winui::Form &dialog, int height);

#endif
