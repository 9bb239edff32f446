/*
 * Tests the controls of a test form holding a tool bar with two buttons, a bevel, a list box and a
 * memo. It checks tool bar captions, sizes and clicks, and the stacking of top-aligned controls
 * above the control that fills the rest. It also covers list box rows and files, memo file
 * copying, change handlers and length limits. Last come the open dialog, answered through a modal
 * script, and the real save dialog, answered by a timer.
 */
#include "testsupport/modal_script.h"
#include "testsupport/tempfolder.h"
#include "testsupport/test_input.h"
#include "testsupport/window_texts.h"
#include "winui/error.h"
#include "winui/filedialog.h"
#include "winui/test_form.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace {

TEST(ToolBar, ButtonsKeepTheirCaptionsAndClicksReachTheirHandlers) {
    TestForm f;
    EXPECT_EQ(f.bar.buttonCount(), 3);
    EXPECT_EQ(f.first.caption(), "Delete  Dict");
    EXPECT_EQ(f.second.caption(), "Help Content ");
    RECT r = f.first.rect();
    EXPECT_EQ(r.right - r.left, 100);
    EXPECT_EQ(r.bottom - r.top, 33);
    EXPECT_EQ(f.bar.bounds().height, 39);

    int firstClicks = 0, secondClicks = 0;
    f.first.onClick = [&] { ++firstClicks; };
    f.second.onClick = [&] { ++secondClicks; };
    // Only the clicked button's handler runs; once it is disabled, click() runs nothing and the
    // count stays at one.
    f.second.click();
    EXPECT_EQ(firstClicks, 0);
    EXPECT_EQ(secondClicks, 1);
    f.second.setEnabled(false);
    f.second.click();
    EXPECT_EQ(secondClicks, 1);
}

TEST(Layout, TopControlsStackAndTheClientControlFillsTheRest) {
    TestForm f;
    RECT client;
    GetClientRect(f.hwnd(), &client);
    winui::Bounds bar = f.bar.bounds(), bevel = f.bevel.bounds(), list = f.list.bounds();
    EXPECT_EQ(bar.top, 0);
    // Each top control starts where the one above it ends, and the list reaches the client area's
    // right and bottom edges.
    EXPECT_EQ(bevel.top, bar.height);
    EXPECT_EQ(list.top, bar.height + bevel.height);
    EXPECT_EQ(list.width, client.right);
    EXPECT_EQ(list.top + list.height, client.bottom);
}

TEST(ListBox, RowsSelectionAndText) {
    TestForm f;
    int changes = 0;
    f.list.onClick = [&] { ++changes; };
    // The text splits at CR LF and keeps the empty row, giving four rows with none selected.
    f.list.setText("b\r\na\r\n\r\nc");
    EXPECT_EQ(f.list.items(), (std::vector<std::string>{"b", "a", "", "c"}));
    EXPECT_EQ(f.list.itemIndex(), -1);
    f.list.setItemIndex(1);
    EXPECT_EQ(f.list.itemIndex(), 1);
    // Selecting by program ran onClick once.
    EXPECT_EQ(changes, 1);
    f.list.remove(1);
    // Removing the selected row leaves nothing selected.
    EXPECT_EQ(f.list.itemIndex(), -1);
    f.list.add("z");
    // text() ends every row with CR LF, the last one included.
    EXPECT_EQ(f.list.text(), "b\r\n\r\nc\r\nz\r\n");
}

TEST(ListBox, SavesAndLoadsFilesAndReportsFileErrors) {
    TestForm f;
    TempFolder dir;
    std::string path = dir.path() + "\\list.txt";
    f.list.setText("one\r\ntwo");
    f.list.saveToFile(path);
    EXPECT_EQ(ReadBytes(path), "one\r\ntwo\r\n");
    f.list.clear();
    f.list.loadFromFile(path);
    EXPECT_EQ(f.list.count(), 2);
    // With the file deleted, loading fails with the open error that names the path.
    DeleteFileA(path.c_str());

    try {
        f.list.loadFromFile(path);
        FAIL() << "no error";
    } catch (const winui::Error &e) {
        EXPECT_EQ(std::string(e.what()), "Cannot open file " + path);
    }
    // A folder that does not exist makes creating the file fail.
    std::string bad = dir.path() + "\\no such folder\\x.txt";
    try {
        f.list.saveToFile(bad);
        FAIL() << "no error";
    } catch (const winui::Error &e) {
        EXPECT_EQ(std::string(e.what()), "Cannot create file " + bad);
    }
}

TEST(Memo, CopyingAFileStoresCrLfBreaksAndNothingMore) {
    TestForm f;
    TempFolder dir;
    std::string src = dir.path() + "\\src.txt", dst = dir.path() + "\\dst.txt";
    // A bare LF and a bare CR each become CR LF, and nothing is added after the last line.
    WriteBytes(src, "a\nb\rc\r\nlast");
    f.memo.loadFromFile(src);
    f.memo.saveToFile(dst);
    EXPECT_EQ(ReadBytes(dst), "a\r\nb\r\nc\r\nlast");
    EXPECT_EQ(f.memo.lines(), (std::vector<std::string>{"a", "b", "c", "last"}));
}

// copyFile makes of a file what a load and a save through the edit make,
// without the edit: each case is copied both ways and the targets compared.
TEST(Memo, CopyFileWritesWhatLoadAndSaveWrite) {
    // In the split case CR LF stays one break while the lone LF and CR each become one, so three
    // breaks result. In the NUL case only the text up to the NUL is kept, and its bare CR becomes
    // CR LF. Bytes above 127 pass unchanged.
    const struct {
        const char *name;
        std::string bytes;
        const char *copy;
    } cases[] = {
        {"line ends of every kind", "a\nb\rc\r\nlast", "a\r\nb\r\nc\r\nlast"},
        {"a line end last", "a\n", "a\r\n"},
        {"CR LF split by nothing", "\r\n\n\r", "\r\n\r\n\r\n"},
        {"the text ends at its first NUL", std::string("ab\r\0cd\n", 7), "ab\r\n"},
        {"an empty file", "", ""},
        {"8-bit characters", "\xe9t\xe9\n", "\xe9t\xe9\r\n"},
    };
    TestForm f;
    TempFolder dir;
    const std::string src = dir.path() + "\\src.txt", viaEdit = dir.path() + "\\edit.txt",
                      copied = dir.path() + "\\copy.txt";
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(src, c.bytes);
        // The memo's own text is set first so that the check below shows copyFile leaves it
        // untouched.
        f.memo.setText("kept");
        f.memo.copyFile(src, copied);
        EXPECT_EQ(f.memo.text(), "kept");
        EXPECT_EQ(ReadBytes(copied), c.copy);
        f.memo.loadFromFile(src);
        f.memo.saveToFile(viaEdit);
        EXPECT_EQ(ReadBytes(viaEdit), c.copy);
    }
}

TEST(Memo, CopyFileReportsTheErrorsOfLoadAndSave) {
    TestForm f;
    TempFolder dir;
    winui::Memo small;
    // A hidden memo limited to six characters, so that a longer file fails the copy.
    small.create(f, {.visible = false, .maxLength = 6});
    const std::string src = dir.path() + "\\src.txt", dst = dir.path() + "\\dst.txt";
    auto copyError = [&](const std::string &from, const std::string &to) {
        try {
            small.copyFile(from, to);
        } catch (const winui::Error &e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    // Six characters fit the memo, line ends counted as CR LF; seven do not.
    WriteBytes(src, "ab\ncd");
    EXPECT_EQ(copyError(src, dst), "no error");
    EXPECT_EQ(ReadBytes(dst), "ab\r\ncd");
    // One more character makes seven, so the copy fails and the target keeps the six characters
    // written by the copy before.
    WriteBytes(src, "ab\ncde");
    EXPECT_EQ(copyError(src, dst), "Text exceeds memo capacity");
    EXPECT_EQ(ReadBytes(dst), "ab\r\ncd") << "the target is left as it was";

    const std::string missing = dir.path() + "\\missing.txt";
    EXPECT_EQ(copyError(missing, dst), "Cannot open file " + missing);
    const std::string bad = dir.path() + "\\no such folder\\x.txt";
    WriteBytes(src, "ab");
    EXPECT_EQ(copyError(src, bad), "Cannot create file " + bad);
    // The failed create leaves no file behind.
    EXPECT_FALSE(FileExists(bad));
}

TEST(Memo, SettingTheTextFiresTheChangeHandler) {
    TestForm f;
    int changes = 0;
    f.memo.onChange = [&] { ++changes; };
    f.memo.setText("x");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(f.memo.text(), "x");
}

// The user types no more than the memo's maximum length; without one the
// memo takes more than an edit takes by default.
TEST(Memo, TypingStopsAtTheMaximumLength) {
    struct Case {
        int maxLength;
        std::string kept;
    };
    // With a limit of 5, typing eight characters keeps the first five. With 0, all eight go in and
    // the edit's limit is raised above the default.
    for (const Case &c : {Case{5, "abcde"}, Case{0, "abcdefgh"}}) {
        SCOPED_TRACE(c.maxLength);
        TestForm f;
        winui::Memo memo;
        winui::MemoSettings ms;
        ms.bounds = {10, 60, 200, 60};
        ms.maxLength = c.maxLength;
        memo.create(f, ms);
        winui_test::ShowInFront(f.hwnd());
        memo.setFocus();
        winui_test::TypeChars("abcdefgh");
        EXPECT_EQ(memo.text(), c.kept);
        if (c.maxLength > 0)
            EXPECT_EQ(winui_test::TextLimit(memo.hwnd()), static_cast<UINT>(c.maxLength));
        else
            EXPECT_GT(winui_test::TextLimit(memo.hwnd()), winui_test::UnlimitedText);
    }
}

TEST(OpenDialog, TheSeamSeesTheDialogAndAnswersWithAFile) {
    winui::OpenDialog dlg;
    dlg.create({.filter = "All Files (*.*)|*.*", .filterIndex = 1, .defaultExt = "*.*"});
    winui::ModalScript script;
    // The scripted answer stands in for the user: it fills in the file name and returns IDOK,
    // which execute reports as true.
    script.answer([](winui::ModalRequest &r) {
        r.dialog->fileName = "C:\\in\\v.txt";
        return IDOK;
    });
    EXPECT_TRUE(dlg.execute(nullptr));
    EXPECT_EQ(dlg.fileName, "C:\\in\\v.txt");
    EXPECT_FALSE(dlg.execute(nullptr)); // unanswered: cancelled
    // The script saw both calls, the first as an open dialog for this very object.
    ASSERT_EQ(script.seen().size(), 2u);
    EXPECT_EQ(script.seen()[0].kind, winui::ModalKind::OpenDialog);
    EXPECT_EQ(script.seen()[0].dialog, &dlg);
}

// The real save dialog, answered as a user would: a name typed without an
// extension gets the default extension of the first filter.
std::string typedSaveName;

// Called for each top-level window of the thread. It returns TRUE to skip windows that are not
// visible dialogs of that class, and FALSE to stop once one has been answered.
BOOL CALLBACK AnswerSaveDialog(HWND hwnd, LPARAM) {
    char cls[16] = {};
    GetClassNameA(hwnd, cls, sizeof cls);
    if (lstrcmpA(cls, "#32770") != 0 || !IsWindowVisible(hwnd))
        return TRUE;
    const int fileNameEdit = 0x47C; // the dialog's file name box
    HWND edit = GetDlgItem(hwnd, fileNameEdit);
    // When the name item holds an Edit child, the typed name goes into that child.
    if (HWND inner = FindWindowExA(edit, nullptr, "Edit", nullptr))
        edit = inner;
    SetWindowTextA(edit, typedSaveName.c_str());
    // Posted, not sent, so the dialog handles the OK after this callback returns, as it would a
    // click.
    PostMessageA(hwnd, WM_COMMAND, IDOK, 0);
    return FALSE;
}

// A thread timer callback that runs from the modal dialog's message loop while execute waits,
// looking for the dialog every 100 ms.
void CALLBACK FindSaveDialog(HWND, UINT, UINT_PTR, DWORD) {
    EnumThreadWindows(GetCurrentThreadId(), AnswerSaveDialog, 0);
}

TEST(SaveDialog, RealDialogAddsTheDefaultExtension) {
    // With no modal hook set, execute shows the real dialog rather than a scripted answer.
    ASSERT_FALSE(winui::HasModalHook());
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    // The name is typed without an extension, so the dialog is expected to append the default
    // "log".
    typedSaveName = std::string(temp) + "winui save test";
    winui::SaveDialog dlg;
    dlg.create({.filter = "Log Files (*.log)|*.log|Text Files (*.txt)|*.txt|All Files (*.*)|*.*",
                .filterIndex = 1,
                .defaultExt = "log"});
    // The offered name is replaced by the typed one.
    dlg.fileName = "offered";
    // The timer is set before execute blocks, so that its callback can fire inside the dialog's
    // loop.
    UINT_PTR timer = SetTimer(nullptr, 0, 100, FindSaveDialog);
    bool chosen = dlg.execute(nullptr);
    KillTimer(nullptr, timer);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(dlg.fileName, typedSaveName + ".log");
}

} // namespace
