/*
 * Keeps the radio buttons that share a parent exclusive in code rather than through the button
 * class. setChecked sets the state, clears any checked sibling found by group(), recomputes which
 * sibling is the tab stop and runs onClick. Clicks reach setChecked through handleCommand, and the
 * arrows reach it through focusNeighbour, so every route shares the same unchecking and tab stop
 * rule.
 */
#include "winui/radiobutton.h"

#include "winui/focus.h"
#include "winui/windowtext.h"

#include <algorithm>

namespace winui {

void RadioButton::create(Window &parent, const RadioButtonSettings &s) {
    // A plain (not automatic) radio button: the button checks nothing by
    // itself, so exclusivity follows the parent, not the dialog groups.
    createWindow(parent, "BUTTON", BS_RADIOBUTTON, 0, s.bounds, s.align, s.visible);
    SetWindowTextA(hwnd(), s.caption.c_str());
    // setChecked recomputes the tab stops itself. An unchecked button still needs them recomputed,
    // since it may be the group's first button and so its only stop.
    if (s.checked)
        setChecked(true);
    else
        updateTabStops();
}

std::vector<RadioButton *> RadioButton::group() const {
    std::vector<RadioButton *> buttons;
    // Any sibling that is not a RadioButton is skipped by the dynamic_cast, so other controls on
    // the same parent never join the group.
    for (Control *c : parent()->children())
        if (RadioButton *r = dynamic_cast<RadioButton *>(c))
            buttons.push_back(r);
    return buttons;
}

static void SetTabStop(HWND hwnd, bool stop) {
    LONG_PTR style = GetWindowLongPtrA(hwnd, GWL_STYLE);
    LONG_PTR wanted = stop ? (style | WS_TABSTOP) : (style & ~LONG_PTR{WS_TABSTOP});
    // The style is written only when the tab stop bit actually changes.
    if (wanted != style)
        SetWindowLongPtrA(hwnd, GWL_STYLE, wanted);
}

void RadioButton::updateTabStops() {
    // Focusing an unchecked radio button checks it, so Tab must not pass
    // through the others.
    std::vector<RadioButton *> buttons = group();
    // The last checked button in the list wins. With none checked the first button is the stop,
    // and an empty group changes nothing.
    RadioButton *stop = buttons.empty() ? nullptr : buttons.front();
    for (RadioButton *r : buttons)
        if (r->checked())
            stop = r;
    for (RadioButton *r : buttons)
        SetTabStop(r->hwnd(), r == stop);
}

void RadioButton::focusNeighbour(bool forward) {
    std::vector<RadioButton *> buttons = group();
    const int n = static_cast<int>(buttons.size());
    const int at =
        static_cast<int>(std::find(buttons.begin(), buttons.end(), this) - buttons.begin());
    // i runs from 1 to n-1, so each other button is tried once, going round. For example, with n =
    // 3 and at = 0, going backwards tries index 2 and then 1. When none can take the focus,
    // nothing changes.
    for (int i = 1; i < n; ++i) {
        RadioButton *r = buttons[static_cast<size_t>((at + (forward ? i : n - i)) % n)];
        if (CanTakeFocus(r->hwnd())) {
            r->setFocus();
            r->setChecked(true);
            return;
        }
    }
}

std::string RadioButton::caption() const {
    return WindowText(hwnd());
}

void RadioButton::setCaption(const std::string &caption) {
    SetWindowTextA(hwnd(), caption.c_str());
}

bool RadioButton::checked() const {
    return SendMessageA(hwnd(), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void RadioButton::setState(bool checked) {
    SendMessageA(hwnd(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void RadioButton::setChecked(bool checked) {
    // Returning on no change keeps onClick from running when the checked button is clicked again.
    if (checked == this->checked())
        return;
    setState(checked);
    if (checked)
        for (RadioButton *other : group())
            if (other != this && other->checked())
                other->setState(false);
    updateTabStops();
    // Unchecking neither checks another button nor runs onClick.
    if (checked && onClick)
        onClick();
}

void RadioButton::handleCommand(WORD code, WORD) {
    // Sent by a click, and by the button when the keyboard focuses it.
    if (code == BN_CLICKED || code == BN_DOUBLECLICKED)
        setChecked(true);
}

} // namespace winui
