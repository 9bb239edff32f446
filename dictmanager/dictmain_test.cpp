/*
 * These tests give each case a fresh work folder under a temporary folder, point WorkDir at it,
 * and build the main window over it. winui::ModalScript records each message box, file dialog and
 * modal form in seen() and answers it with what answer() queued, so the tests click buttons
 * without a user. Checks compare the recorded boxes, the bytes of dictionary files and of
 * dictionary.custom, and the list rows. The last two tests drive real keyboard input. The final
 * one removes the modal hook and presses keys inside real boxes from a thread timer.
 */
#include "dictmanager/Dictmain.h"
#include "dictmanager/Help.h"
#include "dictmanager/Uglobal.h"
#include "testsupport/modal_script.h"
#include "testsupport/tempfolder.h"
#include "testsupport/test_input.h"
#include "testsupport/window_texts.h"
#include "winui/app.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <vector>

namespace {

using Rows = std::vector<std::string>;
using winui::BoxButtons;
using winui::BoxIcon;

// Loads: a vendor with two attributes and one value.
const char GoodA[] = "VENDOR\tAcme\t9999\n"
                     "BEGIN-VENDOR Acme\n"
                     "ATTRIBUTE\tAcme-Name\t1\tstring\n"
                     "ATTRIBUTE\tAcme-Level\t2\tinteger\n"
                     "VALUE\tAcme-Level\tLow\t1\n"
                     "END-VENDOR Acme\n";
// Two tabs after VENDOR, which the library also accepts.
const char GoodB[] = "VENDOR\t\tBeta\t8888\n"
                     "BEGIN-VENDOR Beta\n"
                     "ATTRIBUTE\tBeta-Id\t1\toctets\n"
                     "END-VENDOR Beta\n";
// The ATTRIBUTE line has no code and no type, so dict_init fails on it.
const char Broken[] = "VENDOR\tGamma\t7777\n"
                      "BEGIN-VENDOR Gamma\n"
                      "ATTRIBUTE\tGamma-Id\n"
                      "END-VENDOR Gamma\n";

// A work folder of its own and the main window over it; every box is
// recorded by the script.
class DictMainTest : public ::testing::Test {
protected:
    // The start folder is saved because Upload changes the current directory. WorkDir gets a
    // trailing backslash, as the program's path building needs, and the title set here is the
    // caption that expectPlain looks for.
    void SetUp() override {
        GetCurrentDirectoryA(MAX_PATH, startFolder);
        WorkDir = base.path() + "\\Quintarel\\";
        MakeFolder(base.path() + "\\Quintarel");
        MakeFolder(dictFolder());
        winui::app().setTitle("Dictionary Manager");
    }
    void TearDown() override {
        // The window goes first, while its folders still exist.
        form.reset();
        // Upload makes the work folder current; let the folder go.
        SetCurrentDirectoryA(startFolder);
    }

    // These helpers build paths the same way Dictmain.cpp does, so the tests read the very files
    // the program writes.
    std::string dictFolder() const { return WorkDir + "dictionary"; }
    std::string dictPath(const std::string &name) const { return dictFolder() + "\\" + name; }
    std::string customPath() const { return dictPath("dictionary.custom"); }
    void writeDict(const std::string &name, const std::string &text) {
        WriteBytes(dictPath(name), text);
    }
    void open() { form = std::make_unique<TfrmDictMain>(); }
    // Writes the rows in the format SaveIncludeList produces, then opens the window so FormCreate
    // reads them.
    void openWithRows(const Rows &rows) {
        std::string text;
        for (const std::string &row : rows)
            text += "$INCLUDE " + row + "\r\n";
        WriteBytes(customPath(), text);
        open();
    }
    // Expects exactly one record. When there is none, it returns a static empty request, so the
    // field checks fail rather than reading past the end.
    const winui::ModalRequest &onlyBox() {
        EXPECT_EQ(script.seen().size(), 1u);
        static winui::ModalRequest none;
        return script.seen().empty() ? none : script.seen().back();
    }
    // The shape of a ShowMessage box: the application title as caption, no icon, OK only.
    void expectPlain(const std::string &text) {
        const winui::ModalRequest &r = onlyBox();
        EXPECT_EQ(r.kind, winui::ModalKind::Box);
        EXPECT_EQ(r.text, text);
        EXPECT_EQ(r.caption, "Dictionary Manager");
        EXPECT_EQ(r.icon, BoxIcon::None);
        EXPECT_EQ(r.buttons, BoxButtons::Ok);
    }
    void expectDialog(size_t at, const std::string &text, const char *caption, BoxIcon icon,
                      BoxButtons buttons) {
        // ASSERT returns from this helper only; the calling test goes on.
        ASSERT_GT(script.seen().size(), at);
        const winui::ModalRequest &r = script.seen()[at];
        EXPECT_EQ(r.text, text);
        EXPECT_EQ(r.caption, caption);
        EXPECT_EQ(r.icon, icon);
        EXPECT_EQ(r.buttons, buttons);
    }
    // The file-open dialog answered with a file.
    void chooseFile(const std::string &path) {
        // Sets the dialog's file name and answers IDOK, as a user choosing that file would.
        script.answer([path](winui::ModalRequest &r) {
            EXPECT_EQ(r.kind, winui::ModalKind::OpenDialog);
            r.dialog->fileName = path;
            return IDOK;
        });
    }

    char startFolder[MAX_PATH] = {};
    TempFolder base;
    winui::ModalScript script;
    std::unique_ptr<TfrmDictMain> form;
};

TEST_F(DictMainTest, WindowComponentsAndCaptions) {
    open();
    char cls[64] = {};
    GetClassNameA(form->hwnd(), cls, sizeof cls);
    EXPECT_STREQ(cls, "TfrmDictMain");
    EXPECT_EQ(form->caption(), "Dictionary Manager");
    RECT r;
    GetWindowRect(form->hwnd(), &r);
    EXPECT_EQ(r.left, 548);
    EXPECT_EQ(r.top, 254);
    EXPECT_EQ(r.right - r.left, 591);
    EXPECT_EQ(r.bottom - r.top, 378);

    EXPECT_EQ(form->ToolBar1.bounds().height, 39);
    // Five action buttons and two dividers.
    EXPECT_EQ(form->ToolBar1.buttonCount(), 7);
    const winui::ToolButton *buttons[] = {&form->spbtnDelDict, &form->spbtnUpload, &form->btnTest,
                                          &form->btnTestAll, &form->spbtnHelp};
    const char *captions[] = {"Delete  Dict", "Upload Dict", "Test Dict", "Test Dict All",
                              "Help Content "};
    int lastRight = -1;
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(buttons[i]->caption(), captions[i]);
        RECT b = buttons[i]->rect();
        EXPECT_EQ(b.right - b.left, 100) << captions[i];
        EXPECT_EQ(b.bottom - b.top, 33) << captions[i];
        // The comparison with lastRight - 1 allows a button to touch the one before it. It starts
        // at -1, so the first button only needs a left edge above -2.
        EXPECT_GT(b.left, lastRight - 1) << "left to right";
        lastRight = b.right;
    }
    EXPECT_TRUE(form->lstDict.visible());
    EXPECT_FALSE(form->mmExportMsg.visible());
    EXPECT_FALSE(form->lstDictTmp.visible());
    EXPECT_EQ(form->OpenDlg.settings().filter,
              "All Files (*.*)|*.*|Doc Files (*.doc)|*.doc|Text Files (*.txt)|*.txt");
    EXPECT_EQ(form->OpenDlg.settings().filterIndex, 1);
    EXPECT_EQ(form->OpenDlg.settings().defaultExt, "*.*");
}

// The window's texts, read from its live controls, against its table word
// for word: the caption and the tool bar's buttons in order, none with a
// tooltip.
TEST_F(DictMainTest, TextsAreThoseOfItsTable) {
    using namespace winui_test;
    open();
    EXPECT_EQ(TextOf(form->hwnd()), "Dictionary Manager");
    const std::vector<std::string> buttons = {"Delete  Dict", "Upload Dict",   Separator,
                                              "Test Dict",    "Test Dict All", Separator,
                                              "Help Content "};
    EXPECT_EQ(ToolBarTexts(form->ToolBar1.hwnd()), buttons);
    // One empty tooltip for each entry, dividers included.
    EXPECT_EQ(ToolBarTooltips(form->ToolBar1.hwnd()), std::vector<std::string>(buttons.size()));
}

TEST_F(DictMainTest, FormCreateReadsTheIncludeList) {
    const struct {
        const char *name;
        const char *file; // nullptr: no dictionary.custom
        Rows rows;
    } cases[] = {
        {"no file", nullptr, {}},
        {"empty file", "", {}},
        {"plain lines", "$INCLUDE a.dict\r\n$INCLUDE b c.txt\r\n", {"a.dict", "b c.txt"}},
        {"LF and CR breaks", "$INCLUDE a\n$INCLUDE b\r$INCLUDE c", {"a", "b", "c"}},
        {"blanks around, empty lines at both ends, in the middle kept",
         "\r\n\r\n  $INCLUDE    a.dict  \t\r\n\r\n$INCLUDE\r\n   xxxxxxxxyz \r\n\r\n",
         {"a.dict", "", "", "yz"}},
        {"short line", "$INCL\r\n$INCLUDE x\r\n", {"", "x"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        DeleteFileA(customPath().c_str());
        if (c.file)
            WriteBytes(customPath(), c.file);
        open();
        EXPECT_EQ(form->lstDict.items(), c.rows);
        // The first row is selected whenever there is one.
        EXPECT_EQ(form->lstDict.itemIndex(), c.rows.empty() ? -1 : 0);
        EXPECT_TRUE(script.seen().empty());
    }
}

TEST_F(DictMainTest, SaveIncludeListWritesCrLfLinesThatReadBack) {
    open();
    form->lstDict.add("a.dict");
    form->lstDict.add("with blank.txt");
    form->lstDict.add("Z");
    form->SaveIncludeList();
    EXPECT_EQ(ReadBytes(customPath()),
              "$INCLUDE a.dict\r\n$INCLUDE with blank.txt\r\n$INCLUDE Z\r\n");
    // Reopening reads the written file back, which proves the round trip.
    open();
    EXPECT_EQ(form->lstDict.items(), (Rows{"a.dict", "with blank.txt", "Z"}));

    form->lstDict.clear();
    form->SaveIncludeList();
    // An empty list writes zero bytes, not an empty line.
    EXPECT_EQ(ReadBytes(customPath()), "");
}

TEST_F(DictMainTest, DeleteWithoutSelectionAsksToSelect) {
    open();
    form->spbtnDelDict.click();
    expectPlain("Please select a dictionary file");
}

TEST_F(DictMainTest, DeleteAnsweredNoKeepsEverything) {
    writeDict("a.dict", GoodA);
    openWithRows({"a.dict", "b.dict"});
    std::string custom = ReadBytes(customPath());
    script.answer(IDNO);
    form->spbtnDelDict.click();
    expectDialog(0, "Delete the dictionary\"a.dict\"", "Information", BoxIcon::Information,
                 BoxButtons::YesNo);
    // Enter would confirm and Escape would refuse.
    EXPECT_EQ(script.seen()[0].defaultAnswer, IDYES);
    EXPECT_EQ(script.seen()[0].escapeAnswer, IDNO);
    EXPECT_TRUE(FileExists(dictPath("a.dict")));
    EXPECT_EQ(form->lstDict.items(), (Rows{"a.dict", "b.dict"}));
    EXPECT_EQ(ReadBytes(customPath()), custom);
}

TEST_F(DictMainTest, DeleteAnsweredYesRemovesFileRowAndIncludeLine) {
    writeDict("a.dict", GoodA);
    writeDict("b.dict", GoodB);
    openWithRows({"a.dict", "b.dict"});
    // The second row is deleted, so the first can be checked untouched.
    form->lstDict.setItemIndex(1);
    script.answer(IDYES);
    form->spbtnDelDict.click();
    EXPECT_EQ(script.seen().size(), 1u);
    EXPECT_FALSE(FileExists(dictPath("b.dict")));
    EXPECT_TRUE(FileExists(dictPath("a.dict")));
    EXPECT_EQ(form->lstDict.items(), Rows{"a.dict"});
    // No row is selected after a delete.
    EXPECT_EQ(form->lstDict.itemIndex(), -1);
    EXPECT_EQ(ReadBytes(customPath()), "$INCLUDE a.dict\r\n");

    form->lstDict.setItemIndex(0);
    script.answer(IDYES);
    form->spbtnDelDict.click();
    EXPECT_EQ(form->lstDict.count(), 0);
    EXPECT_EQ(ReadBytes(customPath()), "") << "the last row gone: an empty list file";
}

TEST_F(DictMainTest, DeleteOfAFileAlreadyGoneFailsAndKeepsTheRow) {
    openWithRows({"gone.dict"});
    std::string custom = ReadBytes(customPath());
    script.answer(IDYES);
    form->spbtnDelDict.click();
    // The confirmation, then the failure box. The row stays because the file was never there.
    ASSERT_EQ(script.seen().size(), 2u);
    EXPECT_EQ(script.seen()[1].text, "Delete dictionary file fail!");
    EXPECT_EQ(script.seen()[1].caption, "Dictionary Manager");
    EXPECT_EQ(script.seen()[1].icon, BoxIcon::None);
    EXPECT_EQ(form->lstDict.items(), Rows{"gone.dict"});
    EXPECT_EQ(ReadBytes(customPath()), custom);
}

TEST_F(DictMainTest, DeleteRefusesRowsThatAreNotPlainFileNames) {
    // A file beside the work folder that a crafted row would name.
    std::string victim = base.path() + "\\victim.txt";
    WriteBytes(victim, "keep me");
    WriteBytes(WorkDir + "victim.txt", "keep me too");
    // Each name is rejected before any confirmation, so exactly one box is shown per name.
    const char *names[] = {
        "..\\..\\victim.txt",
        "../victim.txt",
        "..\\victim.txt",
        "sub/../../victim.txt",
        "C:victim.txt",
        "C:\\victim.txt",
        "..",
        ".",
        ". .",
        "",
    };
    for (const char *name : names) {
        SCOPED_TRACE(name);
        // Each name gets its own window and a clean record.
        script.clear();
        openWithRows({"x"});
        // The row is changed in memory only; the list file still holds "x".
        form->lstDict.setItem(0, name);
        form->lstDict.setItemIndex(0);
        script.answer(IDYES); // would confirm, if it were asked
        form->spbtnDelDict.click();
        expectPlain(std::string("\"") + name +
                    "\" is not a plain file name in the dictionary folder; nothing was deleted.");
        EXPECT_EQ(form->lstDict.count(), 1);
    }
    // Neither file beside the work folder was touched, and the dictionary folder itself is still
    // there.
    EXPECT_TRUE(FileExists(victim));
    EXPECT_TRUE(FileExists(WorkDir + "victim.txt"));
    EXPECT_TRUE(FolderExists(dictFolder()));
}

TEST(IsPlainFileName, AcceptsNamesThatStayInTheFolder) {
    // Dots are allowed as long as some other character is present.
    for (const char *name : {"a.dict", "..a", "a..b", "dictionary.custom", "name with blanks.txt"})
        EXPECT_TRUE(IsPlainFileName(name)) << name;
}

TEST_F(DictMainTest, UploadCancelledDoesNothing) {
    openWithRows({"a.dict"});
    form->spbtnUpload.click();
    // The dialog is the only record; with no answer queued it comes back without a file and Upload
    // stops.
    ASSERT_EQ(script.seen().size(), 1u);
    EXPECT_EQ(script.seen()[0].kind, winui::ModalKind::OpenDialog);
    EXPECT_EQ(form->lstDict.items(), Rows{"a.dict"});
}

TEST_F(DictMainTest, UploadStoresCrLfTextAndAddsTheRowAtTheEnd) {
    openWithRows({"a.dict"});
    std::string source = base.path() + "\\incoming.txt";
    // LF, CR LF and a lone CR all appear here; the last line has no line end.
    WriteBytes(source, "VENDOR\tNew\t1\nBEGIN-VENDOR New\r\nEND-VENDOR New\rlast");
    chooseFile(source);
    form->spbtnUpload.click();
    EXPECT_EQ(script.seen().size(), 1u) << "no question for a new name";
    // Every line end becomes CR LF, and the unterminated last line stays unterminated.
    EXPECT_EQ(ReadBytes(dictPath("incoming.txt")),
              "VENDOR\tNew\t1\r\nBEGIN-VENDOR New\r\nEND-VENDOR New\r\nlast");
    EXPECT_EQ(form->lstDict.items(), (Rows{"a.dict", "incoming.txt"}));
    EXPECT_EQ(form->lstDict.itemIndex(), 1);
    EXPECT_EQ(ReadBytes(customPath()), "$INCLUDE a.dict\r\n$INCLUDE incoming.txt\r\n");
    char current[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, current);
    // Upload leaves the work folder current, and TearDown restores the start folder.
    EXPECT_EQ(std::string(current) + "\\", WorkDir);
}

// A vendor dictionary of 2.2 MB with LF line ends: copied whole, every line
// end made CR LF, in well under a second.
TEST_F(DictMainTest, UploadOfALargeDictionaryIsQuick) {
    openWithRows({});
    std::string lf = "VENDOR\tBig\t4242\nBEGIN-VENDOR Big\n";
    std::string crlf = "VENDOR\tBig\t4242\r\nBEGIN-VENDOR Big\r\n";
    // The loop grows the text until it reaches at least 2,200,000 bytes. The code field cycles
    // through 1 to 250 (i % 250 + 1).
    for (int i = 1; lf.size() < 2200000; ++i) {
        const std::string line = "ATTRIBUTE\tBig-Attribute-" + std::to_string(i) + "\t" +
                                 std::to_string(i % 250 + 1) + "\tstring";
        lf += line + "\n";
        crlf += line + "\r\n";
    }
    lf += "END-VENDOR Big";
    crlf += "END-VENDOR Big";
    const std::string source = base.path() + "\\big.dict";
    WriteBytes(source, lf);
    chooseFile(source);
    const DWORD start = GetTickCount();
    form->spbtnUpload.click();
    const DWORD took = GetTickCount() - start;
    EXPECT_EQ(script.seen().size(), 1u);
    // EXPECT_TRUE on == keeps a failure from printing both 2 MB strings.
    EXPECT_TRUE(ReadBytes(dictPath("big.dict")) == crlf);
    EXPECT_EQ(form->lstDict.items(), Rows{"big.dict"});
    printf("upload of %zu bytes: %lu ms\n", lf.size(), took);
    // GetTickCount counts milliseconds, so the limit is one second of wall time.
    EXPECT_LT(took, 1000u);
}

TEST_F(DictMainTest, UploadOverAnExistingFileAsksFirst) {
    writeDict("vendor.dict", "old\r\n");
    // The list holds two rows that differ only in letter case, to show which one Upload removes.
    openWithRows({"VENDOR.DICT", "b.dict", "vendor.dict"});
    std::string custom = ReadBytes(customPath());
    std::string source = base.path() + "\\vendor.dict";
    WriteBytes(source, "new\n");

    chooseFile(source);
    script.answer(IDNO);
    // Refused: records 0 and 1 are the dialog and the question, and nothing changes.
    form->spbtnUpload.click();
    expectDialog(1, "A dictionary has existed with the same name, Do you want to overwrite",
                 "Information", BoxIcon::Information, BoxButtons::YesNo);
    EXPECT_EQ(ReadBytes(dictPath("vendor.dict")), "old\r\n");
    EXPECT_EQ(form->lstDict.items(), (Rows{"VENDOR.DICT", "b.dict", "vendor.dict"}));
    EXPECT_EQ(ReadBytes(customPath()), custom);

    chooseFile(source);
    script.answer(IDYES);
    form->spbtnUpload.click();
    // Two more records: the dialog and the question.
    EXPECT_EQ(script.seen().size(), 4u);
    EXPECT_EQ(ReadBytes(dictPath("vendor.dict")), "new\r\n");
    // The first row equal in any case moves to the end, spelled as uploaded.
    EXPECT_EQ(form->lstDict.items(), (Rows{"b.dict", "vendor.dict", "vendor.dict"}));
    EXPECT_EQ(form->lstDict.itemIndex(), 2);
    EXPECT_EQ(ReadBytes(customPath()),
              "$INCLUDE b.dict\r\n$INCLUDE vendor.dict\r\n$INCLUDE vendor.dict\r\n");
}

TEST_F(DictMainTest, UploadOverAFileWithoutARowAsksAndAddsIt) {
    // The file exists but has no row: Upload still asks before replacing it, and then adds the
    // row.
    writeDict("stray.dict", "old");
    openWithRows({});
    std::string source = base.path() + "\\stray.dict";
    WriteBytes(source, "new");
    chooseFile(source);
    script.answer(IDYES);
    form->spbtnUpload.click();
    EXPECT_EQ(script.seen().size(), 2u);
    EXPECT_EQ(ReadBytes(dictPath("stray.dict")), "new");
    EXPECT_EQ(form->lstDict.items(), Rows{"stray.dict"});
}

TEST_F(DictMainTest, UploadOfAMissingFileShowsTheErrorAndChangesNothing) {
    openWithRows({"a.dict"});
    std::string custom = ReadBytes(customPath());
    std::string source = base.path() + "\\nothere.dict";
    chooseFile(source);
    form->spbtnUpload.click();
    // The dialog, then the copy's own error box with an error icon. No file is created and no row
    // is added.
    ASSERT_EQ(script.seen().size(), 2u);
    const winui::ModalRequest &r = script.seen()[1];
    EXPECT_EQ(r.text, "Cannot open file " + source);
    EXPECT_EQ(r.caption, "Dictionary Manager");
    EXPECT_EQ(r.icon, BoxIcon::Error);
    EXPECT_EQ(form->lstDict.items(), Rows{"a.dict"});
    EXPECT_EQ(ReadBytes(customPath()), custom);
    EXPECT_FALSE(FileExists(dictPath("nothere.dict")));
}

TEST_F(DictMainTest, WithoutTheDictionaryFolderUploadAndDeleteFail) {
    openWithRows({"a.dict"});
    // With the folder gone, the copy cannot create its target and the delete fails, so the row
    // survives both.
    RemoveTree(dictFolder());
    std::string source = base.path() + "\\a.dict";
    WriteBytes(source, GoodA);
    chooseFile(source);
    form->spbtnUpload.click();
    ASSERT_EQ(script.seen().size(), 2u);
    EXPECT_EQ(script.seen()[1].text, "Cannot create file " + dictPath("a.dict"));
    EXPECT_EQ(script.seen()[1].icon, BoxIcon::Error);
    EXPECT_EQ(form->lstDict.items(), Rows{"a.dict"});

    script.clear();
    script.answer(IDYES);
    form->spbtnDelDict.click();
    ASSERT_EQ(script.seen().size(), 2u);
    EXPECT_EQ(script.seen()[1].text, "Delete dictionary file fail!");
    EXPECT_EQ(form->lstDict.items(), Rows{"a.dict"});
}

TEST_F(DictMainTest, TestWithoutSelectionAsksToSelectWithAFullStop) {
    open();
    form->btnTest.click();
    // Unlike Delete's message, this one ends in a full stop.
    expectPlain("Please select a dictionary file.");
}

TEST_F(DictMainTest, TestShowsTheResultOfTheLibrary) {
    writeDict("good.dict", GoodA);
    writeDict("broken.dict", Broken);
    const struct {
        const char *name;
        const char *text;
        const char *caption;
        BoxIcon icon;
    } cases[] = {
        {"good.dict", "Test OK!", "Information", BoxIcon::Information},
        {"broken.dict", "Test failed!", "Error", BoxIcon::Error},
        {"missing.dict", "Test failed!", "Error", BoxIcon::Error},
        {"good.dict", "Test OK!", "Information", BoxIcon::Information},
    };
    // The good file is tested again at the end, to show that a failed load leaves nothing behind
    // for the next test.
    openWithRows({"good.dict", "broken.dict", "missing.dict"});
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        script.clear();
        int row = 0;
        // No bound is needed, because every case's name is among the rows.
        while (form->lstDict.item(row) != c.name)
            ++row;
        form->lstDict.setItemIndex(row);
        form->btnTest.click();
        ASSERT_EQ(script.seen().size(), 1u);
        expectDialog(0, c.text, c.caption, c.icon, BoxButtons::Ok);
    }
}

TEST_F(DictMainTest, EveryTestLoadsItsFilesAfresh) {
    writeDict("a.dict", GoodA);
    openWithRows({"a.dict"});
    form->btnTest.click();
    EXPECT_EQ(script.seen().back().text, "Test OK!");

    // Break the file but keep its modification time: only a fresh load,
    // after the library was cleared, sees the change.
    HANDLE f = CreateFileA(dictPath("a.dict").c_str(), GENERIC_READ | FILE_WRITE_ATTRIBUTES, 0,
                           nullptr, OPEN_EXISTING, 0, nullptr);
    FILETIME written;
    GetFileTime(f, nullptr, nullptr, &written);
    CloseHandle(f);
    writeDict("a.dict", Broken);
    f = CreateFileA(dictPath("a.dict").c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0,
                    nullptr);
    SetFileTime(f, nullptr, nullptr, &written);
    CloseHandle(f);

    form->btnTest.click();
    EXPECT_EQ(script.seen().back().text, "Test failed!");
    // A second click fails again, which shows the library is cleared after a failure too.
    form->btnTest.click();
    EXPECT_EQ(script.seen().back().text, "Test failed!");
}

TEST_F(DictMainTest, TestAllOnAnEmptyListSaysSo) {
    open();
    form->btnTestAll.click();
    expectPlain("Not a dictionary file");
}

TEST_F(DictMainTest, TestAllLoadsTheIncludeListAsSaved) {
    std::string a = base.path() + "\\a.dict", b = base.path() + "\\b.dict",
                bad = base.path() + "\\bad.dict";
    WriteBytes(a, GoodA);
    WriteBytes(b, GoodB);
    WriteBytes(bad, Broken);
    open();
    chooseFile(a);
    // Each upload adds a row and saves the list, which Test All then reads through
    // dictionary.custom.
    form->spbtnUpload.click();
    chooseFile(b);
    form->spbtnUpload.click();
    script.clear();
    form->btnTestAll.click();
    expectDialog(0, "Test OK!", "Information", BoxIcon::Information, BoxButtons::Ok);

    chooseFile(bad);
    form->spbtnUpload.click();
    script.clear();
    form->btnTestAll.click();
    expectDialog(0, "Test failed! a dictionary has error at least.", "Error", BoxIcon::Error,
                 BoxButtons::Ok);

    // Deleting the bad one rewrites the list, and the next Test All passes.
    script.answer(IDYES);
    // The broken file was uploaded last, so it is still the selected row.
    form->spbtnDelDict.click();
    script.clear();
    form->btnTestAll.click();
    expectDialog(0, "Test OK!", "Information", BoxIcon::Information, BoxButtons::Ok);
}

// The help window's caption and text, read from the live window, against the
// text's table line by line; tabs and runs of blanks are spelled out.
TEST_F(DictMainTest, HelpTextsAreThoseOfItsTable) {
    using winui_test::TextOf;
    const std::string tab = "\t", tabs = "\t\t";
    auto blanks = [](size_t n) { return std::string(n, ' '); };
    // Blanks and tabs are spelled out, so a lost trailing blank shows up as a difference.
    const std::vector<std::string> lines = {
        "Vendor Dictionaries Help",
        std::string(80, '-'),
        "If you wish to use vendor specific attributes (VSA) in your RADIUS testing, you will "
        "have to upload each" +
            blanks(1),
        "vendor dictionary to the server.The dictionary that you upload must be a text file." +
            blanks(1),
        "",
        "Dictionary File Format:",
        "",
        "#=======",
        "#Header",
        "#=======",
        "VENDOR" + tabs + "VendorName" + tab + "VendorCode" + blanks(10),
        "",
        "#=================================",
        "#Vendor Specific Attribute Section",
        "#=================================",
        "BEGIN-VENDOR VendorName",
        "ATTRIBUTE" + tab + "AttributeName" + tab + blanks(2) + "AttributeCode" + tab + "DataType" +
            blanks(24),
        "...",
        "",
        "#==================",
        "#Enum Value Section",
        "#==================",
        "VALUE" + tabs + "AttributeName" + tab + blanks(2) + "ValueName" + tab + "ValueCode",
        "..." + blanks(13),
        "END-VENDOR VendorName",
        "",
        "Example:",
        "",
        "VENDOR" + tabs + "Microsoft" + tab + "311",
        "",
        "BEGIN-VENDOR Microsoft",
        "ATTRIBUTE" + tab + "MS-CHAP-Response" + tab + blanks(12) + "1" + tab + blanks(3) +
            "octets",
        "ATTRIBUTE" + tab + "MS-CHAP-Error" + tabs + blanks(12) + "2" + tab + blanks(3) + "string",
        "ATTRIBUTE" + tab + "MS-CHAP-CPW-1" + tabs + blanks(12) + "3" + tab + blanks(3) + "octets",
        "ATTRIBUTE" + tab + "MS-CHAP-CPW-2" + tabs + blanks(12) + "4" + tab + blanks(3) + "integer",
        "ATTRIBUTE" + tab + "MS-CHAP-LM-Enc-PW" + tab + blanks(12) + "5" + tab + blanks(3) +
            "integer",
        "ATTRIBUTE" + tab + "MS-CHAP-NT-Enc-PW" + tab + blanks(12) + "6" + tab + blanks(3) +
            "octets",
        "",
        "VALUE" + tabs + "MS-CHAP-Response" + tab + "Not-Allowed" + blanks(6) + "0",
        "VALUE" + tabs + "MS-CHAP-Error" + tabs + "Allowed" + blanks(10) + "1",
        "VALUE" + tabs + "MS-CHAP-CPW-1" + tabs + "Required" + blanks(9) + "2",
        "",
        "END-VENDOR Microsoft",
    };
    open();
    std::string caption, shown;
    script.answer([&](winui::ModalRequest &) {
        caption = TextOf(frmHelp->hwnd());
        shown = TextOf(frmHelp->memErrMsg.hwnd());
        return IDCANCEL;
    });
    form->spbtnHelp.click();
    EXPECT_EQ(caption, "Help");
    // Lines end in CR LF, the last one in none.
    std::vector<std::string> shownLines;
    // The last piece is taken when find returns npos, because substr with npos - at runs to the
    // end. This yields the line after the final CR LF.
    for (size_t at = 0;;) {
        size_t end = shown.find("\r\n", at);
        shownLines.push_back(shown.substr(at, end - at));
        if (end == std::string::npos)
            break;
        at = end + 2;
    }
    // The line count is compared first, so the loop below cannot index past either list.
    ASSERT_EQ(shownLines.size(), lines.size());
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(shownLines[i], lines[i]) << "line " << i + 1;
}

TEST_F(DictMainTest, HelpShowsTheHelpWindowModally) {
    open();
    std::vector<std::string> lines;
    bool readOnly = false, vscroll = false;
    int width = 0, height = 0;
    script.answer([&](winui::ModalRequest &r) {
        EXPECT_EQ(r.kind, winui::ModalKind::Form);
        EXPECT_EQ(r.form, frmHelp);
        EXPECT_EQ(r.caption, "Help");
        lines = frmHelp->memErrMsg.lines();
        LONG_PTR style = GetWindowLongPtrA(frmHelp->memErrMsg.hwnd(), GWL_STYLE);
        readOnly = (style & ES_READONLY) != 0;
        vscroll = (style & WS_VSCROLL) != 0;
        RECT rc;
        GetWindowRect(frmHelp->hwnd(), &rc);
        width = rc.right - rc.left;
        height = rc.bottom - rc.top;
        EXPECT_EQ(GetWindow(frmHelp->hwnd(), GW_OWNER), form->hwnd());
        return IDCANCEL;
    });
    form->spbtnHelp.click();
    // The pointer is reset once the modal window closes.
    EXPECT_EQ(frmHelp, nullptr);
    EXPECT_TRUE(readOnly);
    EXPECT_TRUE(vscroll);
    EXPECT_EQ(width, 552);
    EXPECT_EQ(height, 328);
    // One line per HelpText entry.
    ASSERT_EQ(lines.size(), 43u);
    EXPECT_EQ(lines[0], "Vendor Dictionaries Help");
    EXPECT_EQ(lines[1], std::string(80, '-'));
    EXPECT_EQ(lines[2].back(), ' ');
    EXPECT_EQ(lines[3], "vendor dictionary to the server.The dictionary that you upload must be "
                        "a text file. ");
    EXPECT_EQ(lines[10], "VENDOR\t\tVendorName\tVendorCode" + std::string(10, ' '));
    EXPECT_EQ(lines[16],
              "ATTRIBUTE\tAttributeName\t  AttributeCode\tDataType" + std::string(24, ' '));
    EXPECT_EQ(lines[23], "..." + std::string(13, ' '));
    EXPECT_EQ(lines[32], "ATTRIBUTE\tMS-CHAP-Error\t\t" + std::string(12, ' ') + "2\t   string");
    EXPECT_EQ(lines[38], "VALUE\t\tMS-CHAP-Response\tNot-Allowed      0");
    EXPECT_EQ(lines[42], "END-VENDOR Microsoft");
}

// With no menu, the tool bar is reached with Tab from the list, where the
// window opens; the arrows choose a button and Enter or Space presses it.
TEST_F(DictMainTest, EveryActionIsReachedAndPressedFromTheKeyboard) {
    struct Case {
        // Tab first moves the focus from the list to the tool bar.
        std::vector<WPARAM> keys; // after Tab from the list
        winui::ModalKind kind;    // what the action opened first
        const char *text;         // a box's text, or a form's caption
    } cases[] = {
        {{VK_RETURN}, winui::ModalKind::Box, "Delete the dictionary\"a.dct\""},
        {{VK_RIGHT, VK_SPACE}, winui::ModalKind::OpenDialog, nullptr},
        {{VK_RIGHT, VK_RIGHT, VK_RETURN}, winui::ModalKind::Box, "Test OK!"},
        {{VK_END, VK_LEFT, VK_RETURN}, winui::ModalKind::Box, "Test OK!"},
        {{VK_END, VK_SPACE}, winui::ModalKind::Form, "Help"},
    };
    writeDict("a.dct", GoodA);
    for (const Case &c : cases) {
        openWithRows({"a.dct"});
        winui_test::ShowInFront(form->hwnd());
        EXPECT_TRUE(form->lstDict.focused()) << "the window opens on its list";
        script.clear();
        // With no menu, Tab is the only way from the list to the tool bar.
        winui_test::PressKey(VK_TAB);
        ASSERT_TRUE(form->ToolBar1.focused());
        for (WPARAM key : c.keys)
            winui_test::PressKey(key);
        ASSERT_FALSE(script.seen().empty()) << c.keys.size() << " keys pressed nothing";
        EXPECT_EQ(script.seen()[0].kind, c.kind);
        if (c.text) {
            EXPECT_EQ(script.seen()[0].kind == winui::ModalKind::Form ? script.seen()[0].caption
                                                                      : script.seen()[0].text,
                      c.text);
        }
        form.reset();
    }
}

// The keys pressed in the next message box that opens, one a tick, then
// Enter; and the buttons that showed the default border before Enter.
struct BoxKeys {
    std::vector<WPARAM> keys;
    size_t pressed = 0;
    std::string bordered;
    bool entered = false;
};
// A thread timer's callback takes no user data, so the callback finds its state through this
// pointer.
BoxKeys *boxKeys;

void PostKey(HWND to, WPARAM vk) {
    // Repeat count 1 on key-down. For key-up, 0xC0000001 also sets the previous-state and
    // transition bits, as Windows does for a release.
    PostMessageA(to, WM_KEYDOWN, vk, 1);
    PostMessageA(to, WM_KEYUP, vk, 0xC0000001);
}

// Runs every 50 ms while the box's modal loop is running. It does nothing until the active window
// has the dialog class, then posts one key per tick.
void CALLBACK PressKeysInTheBox(HWND, UINT, UINT_PTR id, DWORD) {
    HWND box = GetActiveWindow();
    char cls[16] = {};
    GetClassNameA(box, cls, sizeof cls);
    if (lstrcmpA(cls, "#32770") != 0)
        return; // not open yet
    if (boxKeys->pressed < boxKeys->keys.size()) {
        PostKey(GetFocus(), boxKeys->keys[boxKeys->pressed++]);
        return;
    }
    // All keys are sent: the timer stops, the buttons with the default border are recorded, and
    // Enter closes the box.
    KillTimer(nullptr, id);
    boxKeys->bordered = winui_test::DefaultBorderedButtons(box);
    boxKeys->entered = true;
    PostKey(GetFocus(), VK_RETURN);
}

// Lomvardi's boxes, for real (no seam): Enter presses the button the focus
// is on, which shows the default border; without a key it is the box's
// default button.
TEST_F(DictMainTest, EnterInABoxPressesTheFocusedButton) {
    struct Case {
        const char *action;
        std::vector<WPARAM> keys; // in the box, before Enter
        const char *bordered;
        bool deleted;
    } cases[] = {
        {"Delete", {}, "&Yes", true},
        {"Delete", {VK_TAB}, "&No", false},
        {"Delete", {VK_TAB, VK_TAB}, "&Yes", true},
        {"Test", {}, "OK", false},
    };
    // Removes the script's hook, so real message boxes open.
    winui::SetModalHook(nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.action) + ", " + std::to_string(c.keys.size()) + " keys");
        writeDict("a.dct", GoodA);
        openWithRows({"a.dct"});
        winui_test::ShowInFront(form->hwnd());
        form->lstDict.setItemIndex(0);
        BoxKeys keys;
        keys.keys = c.keys;
        boxKeys = &keys;
        // A timer with no window fires from the modal box's own message loop, since click does not
        // return until the box closes.
        SetTimer(nullptr, 0, 50, PressKeysInTheBox);
        if (std::string(c.action) == "Delete")
            form->spbtnDelDict.click();
        else
            form->btnTest.click();
        // Cleared before the local BoxKeys goes out of scope.
        boxKeys = nullptr;
        EXPECT_TRUE(keys.entered);
        EXPECT_EQ(keys.bordered, c.bordered);
        EXPECT_EQ(FileExists(dictPath("a.dct")), !c.deleted);
        // The row goes only when the file was deleted.
        EXPECT_EQ(form->lstDict.count(), c.deleted ? 0 : 1);
        form.reset();
    }
}

} // namespace
