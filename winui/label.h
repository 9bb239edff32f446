// Label: static text beside a field. A label may name the control its &
// mnemonic focuses (Alt+letter, or the letter alone where the focused
// control takes no characters), as a dialog's label does.
#ifndef WINUI_LABEL_H
#define WINUI_LABEL_H

#include "winui/control.h"

#include <windows.h>

#include <string>

namespace winui {

struct LabelSettings {
    std::string caption{};
    Bounds bounds{};
    Align align = Align::None;
    bool visible = true;
    bool wordWrap = false;           // breaks lines at the right edge
    Control *focusControl = nullptr; // focused by the caption's mnemonic
    // Type of the label's own: the parent's font unless one of these is set.
    bool bold = false;
    int fontHeight = 0;             // character height in pixels (0: the parent's)
    COLORREF color = CLR_INVALID;   // text colour (CLR_INVALID: the system's)
    bool transparent = false;       // the windows beneath show round the text
};

class Label : public Control {
public:
    ~Label() override;
    void create(Window &parent, const LabelSettings &settings);

    std::string caption() const;
    void setCaption(const std::string &caption);
    void setFocusControl(Control *control) { focusControl_ = control; }

    HBRUSH handleCtlColor(HDC dc) override;

protected:
    LRESULT controlMessage(UINT msg, WPARAM wp, LPARAM lp, bool &handled) override;

private:
    void paintTransparent();

    Control *focusControl_ = nullptr;
    HFONT ownFont_ = nullptr;
    COLORREF color_ = CLR_INVALID;
    bool transparent_ = false;
};

} // namespace winui

#endif
