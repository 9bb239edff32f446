// Radio button: of the radio buttons with the same parent (form, panel or
// group box) at most one is checked. onClick runs when a button becomes
// checked, by the user or by setChecked(true); clicking the checked button
// again runs nothing.
#ifndef WINUI_RADIOBUTTON_H
#define WINUI_RADIOBUTTON_H

#include "winui/control.h"

#include <functional>
#include <string>

namespace winui {

struct RadioButtonSettings {
    std::string caption{};
    Bounds bounds{};
    Align align = Align::None;
    bool visible = true;
    bool checked = false;
};

class RadioButton : public Control {
public:
    void create(Window &parent, const RadioButtonSettings &settings);

    std::string caption() const;
    void setCaption(const std::string &caption);
    bool checked() const;
    // Checking a button unchecks its siblings.
    void setChecked(bool checked);

    std::function<void()> onClick;

    void handleCommand(WORD code, WORD id) override;

private:
    void setState(bool checked);
};

} // namespace winui

#endif
