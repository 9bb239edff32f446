// Status bar: a row of panels of given widths along the bottom of a form.
#ifndef WINUI_STATUSBAR_H
#define WINUI_STATUSBAR_H

#include "winui/control.h"
#include "winui/error.h"

#include <string>
#include <vector>

namespace winui {

struct StatusBarSettings {
    std::vector<int> panelWidths{}; // pixels, left to right
    int height = 19;
    bool visible = true;
    bool sizeGrip = true; // the grip in the right corner of a sizeable form
};

class StatusBar : public Control {
public:
    // Aligned at the bottom of the parent.
    void create(Window &parent, const StatusBarSettings &settings);

    int panelCount() const { return static_cast<int>(widths_.size()); }
    // "List index out of bounds" for a panel that does not exist.
    std::string panelText(int panel) const;
    void setPanelText(int panel, const std::string &text);

private:
    void checkPanel(int panel) const;

    std::vector<int> widths_;
};

} // namespace winui

#endif
