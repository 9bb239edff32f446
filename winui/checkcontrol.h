// Base of the check box and the radio button. The system draws their focus
// rectangle round the caption, so a button without a caption of its own
// (its label a separate control) would show no focus at all: such a button
// draws the rectangle round itself while it has the focus. Either kind keeps
// its rectangle whole as its state changes.
#ifndef WINUI_CHECKCONTROL_H
#define WINUI_CHECKCONTROL_H

#include "winui/control.h"

namespace winui {

class CheckControl : public Control {
protected:
    LRESULT controlMessage(UINT msg, WPARAM wp, LPARAM lp, bool &handled) override;

private:
    bool captionless() const;
    void drawFocus(HDC dc) const;
};

} // namespace winui

#endif
