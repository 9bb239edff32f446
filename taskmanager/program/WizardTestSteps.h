// Steps the task wizard's tests share.
#ifndef KESTROVANE_WIZARDTESTSTEPS_H
#define KESTROVANE_WIZARDTESTSTEPS_H

#include "taskmanager/program/uTask.h"

// Next up to the Scheduler page; false when a page refuses to be left (a
// walk that would otherwise never end).
inline bool NextToScheduler(TfrmTask &w) {
    while (w.pcTask.activePage() != &w.tsSche) {
        const winui::TabSheet *before = w.pcTask.activePage();
        w.btnNext.click();
        if (w.pcTask.activePage() == before)
            return false;
    }
    return true;
}

#endif
