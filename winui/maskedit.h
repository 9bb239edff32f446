// Mask edit for a MAC address: "00:00:00:00:00:00", 17 characters of which
// the colons are fixed and each other position holds one hexadecimal digit
// or "_" while it is unfilled (a hole).
//
// Typing replaces the position under the caret and steps over the colons;
// Backspace and Delete make holes, nothing shifts. A field the user has
// changed cannot be left with a hole: it takes the focus back and the
// default error box says so; Escape then restores the value the field had
// when it got the focus. Escape in an unchanged field goes on to the form
// (its cancel button).
#ifndef WINUI_MASKEDIT_H
#define WINUI_MASKEDIT_H

#include "winui/control.h"

#include <functional>
#include <string>

namespace winui {

struct MaskEditSettings {
    Bounds bounds{};
    Align align = Align::None;
    bool visible = true;
    std::string text{}; // as setText takes it
};

class MaskEdit : public Control {
public:
    static const char Mask[];           // "00:00:00:00:00:00"
    static const char Blank = '_';      // an unfilled position
    static const char InvalidMessage[]; // the text of the box on leaving with a hole

    void create(Window &parent, const MaskEditSettings &settings);

    // The 17 characters as shown, "_" in the holes.
    std::string text() const { return value_; }
    // Fills the positions from the text's characters in order: a colon
    // where the mask has one is stepped over, "_" leaves a hole, other
    // characters that are no hexadecimal digit are dropped; missing
    // characters leave holes. Clears modified().
    void setText(const std::string &text);
    // Whether the user changed the value (typing, deleting, pasting) since
    // it was last set by program or restored by Escape.
    bool modified() const { return modified_; }
    bool hasHole() const;

    // The value changed.
    std::function<void()> onChange;

    void handleCommand(WORD code, WORD id) override;

protected:
    LRESULT controlMessage(UINT msg, WPARAM wp, LPARAM lp, bool &handled) override;

private:
    void typeChar(char c);
    void deleteBack();
    void deleteForward();
    void clearSelected();
    void paste();
    void restore();
    void checkLeaving();
    // Shows the value if it differs from the window's and puts the caret.
    void show(const std::string &value, int caret, bool byUser);
    int caret() const;
    int firstHole() const;

    std::string value_;
    std::string focusValue_; // the value when the field got the focus
    bool modified_ = false;
    bool takingFocusBack_ = false;
};

} // namespace winui

#endif
