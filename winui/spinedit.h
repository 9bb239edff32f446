// Spin edit: an edit holding a whole number, with up and down arrows inside
// its right edge that step the number by 1. There is no bound: the arrows
// (and the Up and Down keys) step from any number to the next. What the
// user may type is left to the key filter (Control::setKeyFilter).
#ifndef WINUI_SPINEDIT_H
#define WINUI_SPINEDIT_H

#include "winui/control.h"

#include <functional>
#include <string>

namespace winui {

struct SpinEditSettings {
    Bounds bounds{}; // the edit with its arrows
    Align align = Align::None;
    bool visible = true;
    int value = 0;
};

class SpinEdit : public Control {
public:
    void create(Window &parent, const SpinEditSettings &settings);

    std::string text() const;
    // Sends WM_SETTEXT; onChange follows as for typing.
    void setText(const std::string &text);
    // The text as a whole number (blanks around it ignored); 0 when it is
    // none or out of range.
    int value() const;
    void setValue(int value);

    // The text changed: typed, stepped or set.
    std::function<void()> onChange;

    HWND arrows() const { return arrows_; }
    void handleCommand(WORD code, WORD id) override;

protected:
    LRESULT controlMessage(UINT msg, WPARAM wp, LPARAM lp, bool &handled) override;

private:
    void placeArrows();
    void step(int delta);

    HWND arrows_ = nullptr;
};

} // namespace winui

#endif
