/*
 * Builds the settings every program window starts from. The base settings set class, caption and
 * font. The dialog settings add a fixed client size, centring on the owner and a dialog frame. A
 * separate helper docks a button strip along a dialog's bottom.
 */
#include "taskmanager/program/FormStyle.h"

winui::FormSettings ProgramFormSettings(const char *className, const std::string &caption) {
    winui::FormSettings s;
    s.className = className;
    s.caption = caption;
    s.fontName = "Tahoma";
    s.fontPoints = 8;
    return s;
}

winui::FormSettings DialogFormSettings(const char *className, const std::string &caption,
                                       int clientWidth, int clientHeight, winui::Form *owner) {
    // Dialogs start from the program settings so they keep its font, then add their frame and
    // size.
    winui::FormSettings s = ProgramFormSettings(className, caption);
    s.clientWidth = clientWidth;
    s.clientHeight = clientHeight;
    s.position = winui::Position::OwnerFormCenter;
    s.owner = owner;
    s.border = winui::BorderStyle::Dialog;
    return s;
}

void MakeButtonStrip(winui::Panel &strip, winui::Form &dialog, int height) {
    RECT client{};
    // The strip's width comes from the dialog's current client area, so the dialog's window must
    // already exist.
    GetClientRect(dialog.hwnd(), &client);
    winui::PanelSettings s;
    s.align = winui::Align::Bottom;
    s.bounds = {0, 0, client.right, height};
    strip.create(dialog, s);
}
