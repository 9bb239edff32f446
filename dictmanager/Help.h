// The help window: the fixed text on the dictionary file format.
#ifndef DICTMANAGER_HELP_H
#define DICTMANAGER_HELP_H

#include "winui/form.h"
#include "winui/memo.h"

class TfrmHelp : public winui::Form {
public:
    explicit TfrmHelp(winui::Form *owner);

    winui::Memo memErrMsg;
};

// The help window while Help shows it.
extern TfrmHelp *frmHelp;

#endif
