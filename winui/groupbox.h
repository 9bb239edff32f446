// Group box: a captioned frame that holds controls of its own (they are
// created with the group box as their parent, and it hands them their
// notifications as every container does).
#ifndef WINUI_GROUPBOX_H
#define WINUI_GROUPBOX_H

#include "winui/control.h"

#include <string>

namespace winui {

struct GroupBoxSettings {
    std::string caption{};
    Bounds bounds{};
    Align align = Align::None;
    bool visible = true;
};

class GroupBox : public Control {
public:
    void create(Window &parent, const GroupBoxSettings &settings);

    std::string caption() const;
    void setCaption(const std::string &caption);
    // Enables or disables every control inside the group, those of nested
    // containers included; the frame itself keeps its state.
    void setControlsEnabled(bool enabled);

protected:
    LRESULT controlMessage(UINT msg, WPARAM wp, LPARAM lp, bool &handled) override;
};

} // namespace winui

#endif
