// The main window of Lomvardi: the list of managed dictionaries and the
// tool bar with Delete, Upload, Test, Test All and Help.
#ifndef DICTMANAGER_DICTMAIN_H
#define DICTMANAGER_DICTMAIN_H

#include "winui/bevel.h"
#include "winui/filedialog.h"
#include "winui/form.h"
#include "winui/listbox.h"
#include "winui/memo.h"
#include "winui/toolbar.h"

#include <string>

class TfrmDictMain : public winui::Form {
public:
    TfrmDictMain();

    void FormCreate();
    void spbtnDelDictClick();
    void spbtnUploadClick();
    void btnTestClick();
    void btnTestAllClick();
    void spbtnHelpClick();

    // Writes dictionary.custom anew from lstDict.
    void SaveIncludeList();

    winui::OpenDialog OpenDlg;
    winui::ToolBar ToolBar1;
    winui::ToolButton spbtnDelDict;
    winui::ToolButton spbtnUpload;
    winui::ToolButton btnTest;
    winui::ToolButton btnTestAll;
    winui::ToolButton spbtnHelp;
    winui::ToolButton ToolButton1;
    winui::ToolButton ToolButton2;
    winui::Bevel Bevel1;
    winui::ListBox lstDict;
    winui::Memo mmExportMsg;
    winui::ListBox lstDictTmp;
};

// The application's main form while the program runs.
extern TfrmDictMain *frmDictMain;

// True for a bare file name that stays inside the dictionary folder: no
// path separator, no drive, not "." or "..".
bool IsPlainFileName(const std::string &name);

#endif
