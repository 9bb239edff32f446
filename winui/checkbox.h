// Check box: a caption with a box the user ticks. onClick runs when the user
// clicks it and whenever setChecked changes the state, so that what hangs on
// the box (a list enabled while it is ticked) follows a state set by
// program as well.
#ifndef WINUI_CHECKBOX_H
#define WINUI_CHECKBOX_H

#include "winui/checkcontrol.h"

#include <functional>
#include <string>

namespace winui {

struct CheckBoxSettings {
    std::string caption{};
    Bounds bounds{};
    Align align = Align::None;
    bool visible = true;
    bool checked = false;
    bool leftText = false; // the caption left of the box
};

class CheckBox : public CheckControl {
public:
    void create(Window &parent, const CheckBoxSettings &settings);

    std::string caption() const;
    void setCaption(const std::string &caption);
    bool checked() const;
    void setChecked(bool checked);

    std::function<void()> onClick;

    void handleCommand(WORD code, WORD id) override;
};

} // namespace winui

#endif
