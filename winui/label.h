// Label: static text beside a field. A label may name the control its &
// mnemonic focuses (Alt+letter, or the letter alone where the focused
// control takes no characters), as a dialog's label does.
#ifndef WINUI_LABEL_H
#define WINUI_LABEL_H

#include "control.h"

#include <string>

namespace winui {

struct LabelSettings {
    std::string caption;
    Bounds bounds;
    Align align = Align::None;
    bool visible = true;
    bool wordWrap = false;           // breaks lines at the right edge
    Control *focusControl = nullptr; // focused by the caption's mnemonic
};

class Label : public Control {
public:
    void create(Window &parent, const LabelSettings &settings);

    std::string caption() const;
    void setCaption(const std::string &caption);
    void setFocusControl(Control *control) { focusControl_ = control; }

protected:
    LRESULT controlMessage(UINT msg, WPARAM wp, LPARAM lp, bool &handled) override;

private:
    Control *focusControl_ = nullptr;
};

} // namespace winui

#endif
