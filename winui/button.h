// Push button. A form may make it its default button (Enter presses it) or
// its cancel button (Escape presses it); a modal result ends a modal
// showing of its form when the button is clicked.
#ifndef WINUI_BUTTON_H
#define WINUI_BUTTON_H

#include "winui/control.h"

#include <functional>
#include <string>

namespace winui {

struct ButtonSettings {
    std::string caption{};
    Bounds bounds{};
    Align align = Align::None;
    bool visible = true;
    bool isDefault = false; // Enter presses it
    bool isCancel = false;  // Escape presses it
    int modalResult = 0;    // IDOK, IDCANCEL, ... set on the form when clicked
};

class Button : public PressableControl {
public:
    void create(Window &parent, const ButtonSettings &settings);

    std::string caption() const;
    void setCaption(const std::string &caption);
    // Runs the click as the user's would; nothing when the button is
    // disabled. A hidden button can be clicked (a frame's run button).
    void click() override;

    std::function<void()> onClick;

    void handleCommand(WORD code, WORD id) override;

private:
    int modalResult_ = 0;
};

} // namespace winui

#endif
