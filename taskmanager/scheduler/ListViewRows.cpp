/*
 * Wraps the list view's ANSI messages for counting rows, reading and setting cell text, and
 * appending rows, all addressed by row index and column, with column 0 as the caption.
 */
#include "taskmanager/scheduler/ListViewRows.h"

#include <commctrl.h>

int ListRowCount(HWND list) {
    return static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
}

std::string ListCellText(HWND list, int row, int column) {
    // A cell longer than this buffer comes back cut to 511 characters plus the terminator.
    char buf[512] = "";
    LVITEMA item{};
    item.iSubItem = column;
    item.pszText = buf;
    item.cchTextMax = sizeof buf;
    SendMessageA(list, LVM_GETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
    return buf;
}

int ListAddRow(HWND list, const std::string &caption) {
    LVITEMA item{};
    item.mask = LVIF_TEXT;
    // Inserting at the current row count puts the new row after the last one.
    item.iItem = ListRowCount(list);
    item.pszText = const_cast<char *>(caption.c_str());
    return static_cast<int>(
        SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
}

void ListSetCell(HWND list, int row, int column, const std::string &text) {
    LVITEMA item{};
    item.iSubItem = column;
    item.pszText = const_cast<char *>(text.c_str());
    SendMessageA(list, LVM_SETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
}
