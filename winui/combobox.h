// Combo box as a drop-down list: the user picks one of its items and types
// nothing of their own.
#ifndef WINUI_COMBOBOX_H
#define WINUI_COMBOBOX_H

#include "winui/control.h"

#include <functional>
#include <string>
#include <vector>

namespace winui {

struct ComboBoxSettings {
    Bounds bounds{}; // the height is that of the closed box
    Align align = Align::None;
    bool visible = true;
    std::vector<std::string> items{};
    int itemIndex = -1;
    int dropDownCount = 8; // rows the open list shows
};

class ComboBox : public Control {
public:
    void create(Window &parent, const ComboBoxSettings &settings);

    int count() const;
    std::string item(int index) const;
    std::vector<std::string> items() const;
    void add(const std::string &item);
    void clear();
    // Replaces the items; nothing is selected afterwards.
    void setItems(const std::vector<std::string> &items);

    // -1 when nothing is selected. Setting it does not run onChange, as
    // only the user's pick does.
    int itemIndex() const;
    void setItemIndex(int index);
    // The selected item's text, empty when nothing is selected. Setting it
    // selects the item of that text (compared without regard to case), or
    // nothing when there is no such item.
    std::string text() const;
    void setText(const std::string &text);

    // The user picked another item (CBN_SELCHANGE).
    std::function<void()> onChange;

    void handleCommand(WORD code, WORD id) override;
};

} // namespace winui

#endif
