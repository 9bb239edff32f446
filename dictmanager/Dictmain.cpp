/*
 * The main window keeps lstDict as the list of dictionary file names stored in dictionary.custom,
 * one "$INCLUDE name" line each, inside WorkDir's dictionary folder. FormCreate strips the keyword
 * from each line to fill the list. Delete and Upload change a file and a row, then SaveIncludeList
 * writes the whole list back with the keyword restored, going through the hidden lstDictTmp. Test
 * hands the folder and the selected name to dict_init, Test All hands it dictionary.custom, and a
 * guard calls dict_clear once the result box has shown. Every path is appended to WorkDir, so
 * WorkDir must be set before the window is built.
 */
#include "dictmanager/Dictmain.h"

#include "dictlib/dict.h"
#include "dictmanager/Help.h"
#include "dictmanager/Uglobal.h"
#include "winui/app.h"
#include "winui/msgbox.h"
#include "winui/textconv.h"
#include "winui/textfile.h"
#include "winui/trim.h"

#include <windows.h>

#include <memory>

// Start-up sets this to the window it creates and sets it back to null once the message loop ends.
TfrmDictMain *frmDictMain;

// The length of this prefix without its terminating zero (8) is what FormCreate cuts from each
// trimmed line, whatever those characters are.
static const char IncludeKeyword[] = "$INCLUDE";

// Relies on WorkDir ending in a backslash. The result has no trailing separator, unlike the base
// that DictPath appends a name to.
static std::string DictFolder() {
    return WorkDir + "dictionary";
}

static std::string DictPath(const std::string &name) {
    return WorkDir + "dictionary\\" + name;
}

// The list file lies among the dictionaries themselves, so Test All can pass its bare name to
// dict_init as the top file.
static std::string IncludeListPath() {
    return DictPath("dictionary.custom");
}

// False for a missing path, for any failure to read attributes, and for a folder of that name.
static bool FileExists(const std::string &path) {
    DWORD attr = GetFileAttributesA(path.c_str());
    return attr != INVALID_FILE_ATTRIBUTES && !(attr & FILE_ATTRIBUTE_DIRECTORY);
}

// Cuts after the last backslash or colon, so "C:\\in\\a.dict" gives "a.dict" and "C:a.dict" gives
// "a.dict". A forward slash is not a cut.
static std::string ExtractFileName(const std::string &path) {
    size_t cut = path.find_last_of("\\:");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

// Any backslash, slash or colon fails at once. A name made only of dots and blanks also fails, and
// so does the empty name, because find_first_not_of finds nothing there; "..a" passes because 'a'
// is neither.
bool IsPlainFileName(const std::string &name) {
    if (name.find_first_of("\\/:") != std::string::npos)
        return false;
    // Windows drops trailing dots and blanks, so "..", ". ." and the like
    // would name the folder itself or its parent.
    return name.find_first_not_of(". ") != std::string::npos;
}

// dict_clear after every test, also when showing the result fails.
struct ClearDictionaries {
    // Runs whenever the guard leaves scope, so the library holds no dictionaries between tests and
    // the next dict_init reads the files afresh.
    ~ClearDictionaries() { dict_clear(); }
};

// Every control is created first, and FormCreate is hooked to onCreate only just before doCreate,
// so the list exists when the include list is read.
TfrmDictMain::TfrmDictMain() {
    winui::FormSettings s;
    s.className = "TfrmDictMain";
    s.caption = "Dictionary Manager";
    s.left = 548;
    s.top = 254;
    s.width = 591;
    s.height = 378;
    create(s);

    OpenDlg.create(
        {.filter = "All Files (*.*)|*.*|Doc Files (*.doc)|*.doc|Text Files (*.txt)|*.txt",
         .filterIndex = 1,
         .defaultExt = "*.*"});

    // The list first in tab order: the window opens with the focus on it,
    // and Tab goes on to the tool bar.
    winui::ListBoxSettings list;
    list.align = winui::Align::Client;
    lstDict.create(*this, list);

    winui::ToolBarSettings bar;
    bar.height = 39;
    bar.buttonHeight = 33;
    bar.tabStop = true; // no menu offers its buttons
    ToolBar1.create(*this, bar);
    spbtnDelDict.create(ToolBar1, {.caption = "Delete  Dict", .bitmap = "DELDICT", .width = 100});
    spbtnUpload.create(ToolBar1, {.caption = "Upload Dict", .bitmap = "UPLOADDICT", .width = 100});
    // Dividers count among the tool bar's buttons: seven in all, five of them with actions.
    ToolButton2.create(ToolBar1, {.divider = true});
    btnTest.create(ToolBar1, {.caption = "Test Dict", .bitmap = "TESTDICT", .width = 100});
    btnTestAll.create(ToolBar1, {.caption = "Test Dict All", .bitmap = "TESTALL", .width = 100});
    ToolButton1.create(ToolBar1, {.divider = true});
    spbtnHelp.create(ToolBar1, {.caption = "Help Content ", .bitmap = "HELPCONTENT", .width = 100});
    spbtnDelDict.onClick = [this] { spbtnDelDictClick(); };
    spbtnUpload.onClick = [this] { spbtnUploadClick(); };
    btnTest.onClick = [this] { btnTestClick(); };
    btnTestAll.onClick = [this] { btnTestAllClick(); };
    spbtnHelp.onClick = [this] { spbtnHelpClick(); };

    Bevel1.create(*this, {});

    winui::MemoSettings memo;
    // Hidden. It is used only for its copyFile in Upload.
    memo.visible = false;
    mmExportMsg.create(*this, memo);

    winui::ListBoxSettings tmp;
    // Hidden scratch list, so that SaveIncludeList can prefix rows without changing what lstDict
    // shows.
    tmp.visible = false;
    lstDictTmp.create(*this, tmp);

    onCreate = [this] { FormCreate(); };
    doCreate();
}

// Clears first, so a missing list file leaves an empty list rather than old rows.
void TfrmDictMain::FormCreate() {
    lstDict.clear();
    if (FileExists(IncludeListPath())) {
        lstDict.loadFromFile(IncludeListPath());
        // Trimming the whole text drops empty lines at both ends, while empty lines in between
        // stay as empty rows.
        lstDict.setText(winui::Trim(lstDict.text()));
        const size_t keyword = sizeof IncludeKeyword - 1;
        for (int i = 0; i < lstDict.count(); ++i) {
            std::string row = winui::Trim(lstDict.item(i));
            // A row longer than 8 characters loses its first 8; a shorter one becomes empty. For
            // example, "   xxxxxxxxyz " trims to "xxxxxxxxyz" and becomes "yz", and a lone
            // "$INCLUDE" becomes "".
            row = row.size() > keyword ? row.substr(keyword) : std::string();
            lstDict.setItem(i, winui::Trim(row));
        }
    }
    // Selects the first row, so Delete and Test have a target as soon as the window opens.
    if (lstDict.count() > 0)
        lstDict.setItemIndex(0);
}

// Each row becomes "$INCLUDE " plus the row. An empty list writes an empty file, and the tests
// expect CR LF after every line.
void TfrmDictMain::SaveIncludeList() {
    lstDictTmp.setText(lstDict.text());
    for (int i = 0; i < lstDictTmp.count(); ++i)
        lstDictTmp.setItem(i, std::string(IncludeKeyword) + " " + lstDictTmp.item(i));
    lstDictTmp.saveToFile(IncludeListPath());
}

void TfrmDictMain::spbtnDelDictClick() {
    // The checks run in order: selection, plain name, confirmation. A file is deleted only after
    // all three pass.
    int index = lstDict.itemIndex();
    if (index < 0) {
        winui::ShowMessage("Please select a dictionary file");
        return;
    }
    std::string name = lstDict.item(index);
    // The rows come from a file every user can write: never delete outside
    // the dictionary folder.
    if (!IsPlainFileName(name)) {
        winui::ShowMessage("\"" + name +
                           "\" is not a plain file name in the dictionary folder; nothing was "
                           "deleted.");
        return;
    }
    if (winui::MessageDlg("Delete the dictionary\"" + name + "\"", winui::DlgType::Information,
                          winui::BoxButtons::YesNo) != IDYES)
        return;
    // A failed delete, for a missing file or a missing folder, returns before the row or the list
    // file change.
    if (!DeleteFileA(DictPath(name).c_str())) {
        winui::ShowMessage("Delete dictionary file fail!");
        return;
    }
    lstDict.remove(index);
    // Removing a row can leave a neighbour selected; clearing the selection keeps the next Delete
    // from acting on a row the user did not pick.
    if (lstDict.itemIndex() >= 0)
        lstDict.setItemIndex(-1);
    SaveIncludeList();
}

void TfrmDictMain::spbtnUploadClick() {
    if (!OpenDlg.execute(this))
        return;
    // A relative name from the dialog then resolves against the work folder. The folder stays
    // current after Upload returns.
    SetCurrentDirectoryA(WorkDir.c_str());
    char full[MAX_PATH] = {};
    std::string source = OpenDlg.fileName;
    // A result of 0 means failure, and the dialog's name is then used as given.
    if (GetFullPathNameA(source.c_str(), MAX_PATH, full, nullptr) > 0)
        source = full;
    // Only the name part is kept, so the copy goes into the dictionary folder under the source's
    // own name.
    std::string name = ExtractFileName(source);
    std::string target = DictPath(name);
    // Asks only when a file of that name already exists; answering No leaves files and rows as
    // they were.
    if (FileExists(target) &&
        winui::MessageDlg("A dictionary has existed with the same name, Do you want to overwrite",
                          winui::DlgType::Information, winui::BoxButtons::YesNo) != IDYES)
        return;

    // The tests show that the copy turns every line end into CR LF, and that a failed copy shows
    // its own error box and leaves the rows and the list file unchanged.
    mmExportMsg.copyFile(source, target);

    // Only the first row equal in any letter case is removed, and the name is added at the end. An
    // existing entry therefore moves to the end, spelled as uploaded:
    // {"VENDOR.DICT","b.dict","vendor.dict"} becomes {"b.dict","vendor.dict","vendor.dict"}.
    std::string upper = winui::AnsiUpperCase(name);
    for (int i = 0; i < lstDict.count(); ++i) {
        if (winui::AnsiUpperCase(lstDict.item(i)) == upper) {
            lstDict.remove(i);
            break;
        }
    }
    lstDict.add(name);
    lstDict.setItemIndex(lstDict.count() - 1);
    SaveIncludeList();
}

void TfrmDictMain::btnTestClick() {
    int index = lstDict.itemIndex();
    if (index < 0) {
        winui::ShowMessage("Please select a dictionary file.");
        return;
    }
    ClearDictionaries clearAfter;
    // A negative result is a failure, and a name whose file is missing fails the same way.
    if (dict_init(DictFolder().c_str(), lstDict.item(index).c_str()) < 0)
        winui::MessageDlg("Test failed!", winui::DlgType::Error, winui::BoxButtons::Ok);
    else
        winui::MessageDlg("Test OK!", winui::DlgType::Information, winui::BoxButtons::Ok);
}

// Passes dictionary.custom itself, so the library follows the saved $INCLUDE lines rather than the
// rows on screen. Every change saves the list, which keeps the two in step.
void TfrmDictMain::btnTestAllClick() {
    // Only the number of rows is checked here, not the list file.
    if (lstDict.count() == 0) {
        winui::ShowMessage("Not a dictionary file");
        return;
    }
    ClearDictionaries clearAfter;
    if (dict_init(DictFolder().c_str(), "dictionary.custom") < 0)
        winui::MessageDlg("Test failed! a dictionary has error at least.", winui::DlgType::Error,
                          winui::BoxButtons::Ok);
    else
        winui::MessageDlg("Test OK!", winui::DlgType::Information, winui::BoxButtons::Ok);
}

void TfrmDictMain::spbtnHelpClick() {
    // frmHelp points at the window only while showModal runs. Forget is destroyed before help, so
    // the pointer is null again before the window is freed, even if showModal throws.
    auto help = std::make_unique<TfrmHelp>(this);
    frmHelp = help.get();
    struct Forget {
        ~Forget() { frmHelp = nullptr; }
    } forget;
    help->showModal();
}
