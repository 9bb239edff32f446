// The columns of a task row in the main window's task list, after its caption
// (the task name), as subitem indexes.
#ifndef KESTROVANE_UTASKCOLUMNS_H
#define KESTROVANE_UTASKCOLUMNS_H

enum TaskColumn {
    colSchedule,
    colNextRunTime,
    colLastRunTime,
    colScheduleStatus,
    colCreator,
    colID,      // hidden
    colScheName // hidden
};

#endif
