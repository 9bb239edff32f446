/*
 * Drives a Win32 LISTBOX through its LB_ messages: rows are read, added, replaced and removed by
 * index, and the selection is read and set. The whole list converts to and from CR LF text through
 * JoinRows and SplitRows, which also back loading and saving files. Selection changes reach
 * onClick through handleCommand, both from the user and from setItemIndex, which sends the parent
 * the same WM_COMMAND a click would.
 */
#include "winui/listbox.h"

#include "winui/textfile.h"
#include "winui/wholefile.h"

namespace winui {

void ListBox::create(Window &parent, const ListBoxSettings &s) {
    DWORD style = WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;
    if (s.sorted)
        style |= LBS_SORT;
    createWindow(parent, "LISTBOX", style, WS_EX_CLIENTEDGE, s.bounds, s.align, s.visible);
}

int ListBox::count() const {
    return static_cast<int>(SendMessageA(hwnd(), LB_GETCOUNT, 0, 0));
}

std::string ListBox::item(int index) const {
    LRESULT n = SendMessageA(hwnd(), LB_GETTEXTLEN, index, 0);
    if (n == LB_ERR)
        throw Error("List index out of bounds (" + std::to_string(index) + ")");
    // One extra char for the NUL that LB_GETTEXT writes; the resize to the returned length drops
    // it, e.g. "abc" gets a 4-char buffer and comes back as 3.
    std::string text(static_cast<size_t>(n) + 1, '\0');
    n = SendMessageA(hwnd(), LB_GETTEXT, index, reinterpret_cast<LPARAM>(&text[0]));
    text.resize(n == LB_ERR ? 0 : static_cast<size_t>(n));
    return text;
}

std::vector<std::string> ListBox::items() const {
    std::vector<std::string> rows;
    for (int i = 0, n = count(); i < n; ++i)
        rows.push_back(item(i));
    return rows;
}

void ListBox::add(const std::string &row) {
    SendMessageA(hwnd(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.c_str()));
}

void ListBox::setItem(int index, const std::string &row) {
    // Read before the delete, because deleting the selected row leaves no selection; restoring by
    // index reselects the new row at that same position.
    int selected = itemIndex();
    SendMessageA(hwnd(), LB_DELETESTRING, index, 0);
    SendMessageA(hwnd(), LB_INSERTSTRING, index, reinterpret_cast<LPARAM>(row.c_str()));
    if (selected >= 0)
        SendMessageA(hwnd(), LB_SETCURSEL, selected, 0);
}

void ListBox::remove(int index) {
    SendMessageA(hwnd(), LB_DELETESTRING, index, 0);
}

void ListBox::clear() {
    SendMessageA(hwnd(), LB_RESETCONTENT, 0, 0);
}

int ListBox::itemIndex() const {
    LRESULT i = SendMessageA(hwnd(), LB_GETCURSEL, 0, 0);
    return i == LB_ERR ? -1 : static_cast<int>(i);
}

void ListBox::setItemIndex(int index) {
    // No message and no notification when the selection would not change, including -1 when
    // nothing is selected.
    if (index == itemIndex())
        return;
    SendMessageA(hwnd(), LB_SETCURSEL, index, 0);
    SendMessageA(GetParent(hwnd()), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd()), LBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(hwnd()));
}

std::string ListBox::text() const {
    return JoinRows(items());
}

void ListBox::setText(const std::string &text) {
    // Redraw stays off while the rows are cleared and refilled; endUpdate repaints once at the
    // end.
    ScopedUpdate update(*this);
    clear();
    for (const std::string &row : SplitRows(text))
        add(row);
}

void ListBox::beginUpdate() {
    SendMessageA(hwnd(), WM_SETREDRAW, FALSE, 0);
}

void ListBox::endUpdate() {
    SendMessageA(hwnd(), WM_SETREDRAW, TRUE, 0);
    InvalidateRect(hwnd(), nullptr, TRUE);
}

void ListBox::loadFromFile(const std::string &path) {
    // The share flags let the file be read while another program has it open for writing.
    setText(ReadWholeFile(path, FILE_SHARE_READ | FILE_SHARE_WRITE, FileErrorWording::Plain));
}

void ListBox::saveToFile(const std::string &path) const {
    WriteWholeFile(path, text(), FileErrorWording::Plain);
}

void ListBox::handleCommand(WORD code, WORD) {
    if (code == LBN_SELCHANGE && onClick)
        onClick();
}

} // namespace winui
