// The run frame of a task row: the live output pane of the row's run and
// the child-process runner. The main window creates one with every row, on
// a page of its log pane whose tab is hidden; the frame fills that page and
// lives until the program ends.
#ifndef KESTROVANE_UFRAMETASKLOG_H
#define KESTROVANE_UFRAMETASKLOG_H

#include "listview.h"
#include "pagecontrol.h"
#include "panel.h"

#include <string>

class TFrameTaskLog : public winui::Panel {
public:
    // Creates the frame filling the page, which owns it.
    void create(winui::TabSheet &page);

    // The task row whose run the frame shows; set by the main window.
    winui::ListItem ListItem;
    std::string TaskName;
    std::string StartTime;
    std::string TaskID;
};

#endif
