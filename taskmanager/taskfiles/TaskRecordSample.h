// Test helper shared by the native and the Windows task-file tests.
#ifndef TASKMANAGER_TASKFILES_TASKRECORDSAMPLE_H
#define TASKMANAGER_TASKFILES_TASKRECORDSAMPLE_H

#include "uTaskRecord.h"

// Every phase-1 box on, each list on its last item.
inline void TurnOnEveryPhase1Box(TaskRecord &r) {
    r.chkpeapver = true;
    r.cbxPEAPVer = 1;
    r.chkpeaplabel = true;
    r.cbxpeaplabel = 1;
    r.chkpeap_outer_success = true;
    r.chkinclude_tls_length = true;
    r.chkresult_ind = true;
    r.chksim_min_num_chal = true;
    r.chkcrypto_binding = true;
    r.cbxcrypto_binding = 2;
}

#endif
