// Panel: a plain container of controls, with or without a single border.
// A frame (a reusable group of controls, as a run's output pane and its
// runner) is a panel that a derived class fills.
#ifndef WINUI_PANEL_H
#define WINUI_PANEL_H

#include "winui/control.h"

namespace winui {

struct PanelSettings {
    Bounds bounds{};
    Align align = Align::None;
    bool visible = true;
    bool border = false; // a single line around the panel
};

class Panel : public Control {
public:
    void create(Window &parent, const PanelSettings &settings);
};

} // namespace winui

#endif
