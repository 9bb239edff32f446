// Rows and cells of a report list view, through its ANSI messages: the
// wizard's trigger list and the job sheet's own trigger list.
#ifndef TASKMANAGER_SCHEDULER_LISTVIEWROWS_H
#define TASKMANAGER_SCHEDULER_LISTVIEWROWS_H

#include <windows.h>

#include <string>

int ListRowCount(HWND list);
// The text of a cell; column 0 is the row's caption.
std::string ListCellText(HWND list, int row, int column);
// Appends a row with this caption; returns its index.
int ListAddRow(HWND list, const std::string &caption);
void ListSetCell(HWND list, int row, int column, const std::string &text);

#endif
