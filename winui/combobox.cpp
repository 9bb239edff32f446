/*
 * Drives a drop-down-list combo box through CB_ messages. Items are added, read and cleared one at
 * a time, and the selection is read and set by index, or by exact text through setItemIndex.
 * onChange runs only from the CBN_SELCHANGE that the container reflects.
 */
#include "winui/combobox.h"

#include "winui/error.h"

namespace winui {

void ComboBox::create(Window &parent, const ComboBoxSettings &s) {
    // The window's height given at creation is that of the box with its
    // list open; the closed box takes the height of its font.
    Bounds b = s.bounds;
    // The open list's height is added to the closed height. With height 21 and eight rows the
    // window is 21 + 8 * 21 = 189 high. With height 0 it is 8 * 16 = 128, and a count of 0 or less
    // still gives one row.
    int rows = s.dropDownCount > 0 ? s.dropDownCount : 1;
    b.height += rows * (b.height > 0 ? b.height : 16);
    createWindow(parent, "COMBOBOX", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0, b, s.align,
                 s.visible);
    setItems(s.items);
    setItemIndex(s.itemIndex);
}

int ComboBox::count() const {
    return static_cast<int>(SendMessageA(hwnd(), CB_GETCOUNT, 0, 0));
}

std::string ComboBox::item(int index) const {
    LRESULT n = SendMessageA(hwnd(), CB_GETLBTEXTLEN, index, 0);
    if (n == CB_ERR)
        throw Error("List index out of bounds (" + std::to_string(index) + ")");
    // One byte more than the length leaves room for the terminating NUL, which the resize below
    // drops again.
    std::string text(static_cast<size_t>(n) + 1, '\0');
    n = SendMessageA(hwnd(), CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(&text[0]));
    text.resize(n == CB_ERR ? 0 : static_cast<size_t>(n));
    return text;
}

std::vector<std::string> ComboBox::items() const {
    std::vector<std::string> all;
    for (int i = 0, n = count(); i < n; ++i)
        all.push_back(item(i));
    return all;
}

void ComboBox::add(const std::string &item) {
    SendMessageA(hwnd(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
}

void ComboBox::clear() {
    SendMessageA(hwnd(), CB_RESETCONTENT, 0, 0);
}

void ComboBox::setItems(const std::vector<std::string> &items) {
    clear();
    for (const std::string &item : items)
        add(item);
}

int ComboBox::itemIndex() const {
    return static_cast<int>(SendMessageA(hwnd(), CB_GETCURSEL, 0, 0));
}

void ComboBox::setItemIndex(int index) {
    // An index out of range selects nothing, as -1 does.
    SendMessageA(hwnd(), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

std::string ComboBox::text() const {
    int index = itemIndex();
    return index < 0 ? std::string() : item(index);
}

void ComboBox::setText(const std::string &text) {
    // A start of -1 searches the whole list from its first item.
    LRESULT index = SendMessageA(hwnd(), CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                 reinterpret_cast<LPARAM>(text.c_str()));
    setItemIndex(index == CB_ERR ? -1 : static_cast<int>(index));
}

void ComboBox::handleCommand(WORD code, WORD) {
    if (code == CBN_SELCHANGE && onChange)
        onChange();
}

} // namespace winui
