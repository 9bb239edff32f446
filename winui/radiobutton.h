// Radio button: of the radio buttons with the same parent (form, panel or
// group box) at most one is checked. onClick runs when a button becomes
// checked, by the user or by setChecked(true); clicking the checked button
// again runs nothing.
//
// From the keyboard, as Windows radio groups: Tab enters the group at its
// checked button (at its first while none is checked), and the arrows move
// the focus through the group, checking each button they reach.
#ifndef WINUI_RADIOBUTTON_H
#define WINUI_RADIOBUTTON_H

#include "winui/checkcontrol.h"

#include <functional>
#include <string>
#include <vector>

namespace winui {

struct RadioButtonSettings {
    std::string caption{};
    Bounds bounds{};
    Align align = Align::None;
    bool visible = true;
    bool checked = false;
};

class RadioButton : public CheckControl {
public:
    void create(Window &parent, const RadioButtonSettings &settings);

    std::string caption() const;
    void setCaption(const std::string &caption);
    bool checked() const;
    // Checking a button unchecks its siblings.
    void setChecked(bool checked);

    // The arrows' move: the next (or previous) button of the group that
    // takes the focus, going round, is focused and checked.
    void focusNeighbour(bool forward);

    std::function<void()> onClick;

    void handleCommand(WORD code, WORD id) override;

private:
    void setState(bool checked);
    // The radio buttons of this one's group, in creation order.
    std::vector<RadioButton *> group() const;
    // The checked button is the group's tab stop, or the first while none is.
    void updateTabStops();
};

} // namespace winui

#endif
