// Bevel: an etched line across its parent.
#ifndef WINUI_BEVEL_H
#define WINUI_BEVEL_H

#include "winui/control.h"

namespace winui {

struct BevelSettings {
    Bounds bounds{0, 0, 0, 2};
    Align align = Align::Top;
};

class Bevel : public Control {
public:
    void create(Window &parent, const BevelSettings &settings);
};

} // namespace winui

#endif
