// The Log View: the selected task's log with its banners in blue, Clear
// Log, Refresh Log and Save as, and their file errors.
#include "taskmanager/program/MainWindowTestFixture.h"

#include "testsupport/test_input.h"
#include "winui/filedialog.h"
#include "winui/system.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <richedit.h>

namespace {

const std::string Banner = "----------------------------------1/2/2025 3:04:05 PM [lab] "
                           "Started-----------------------------------";

// The colour of the first character of each line of the pane.
std::vector<COLORREF> LineColours(winui::RichEdit &pane) {
    std::vector<COLORREF> colours;
    HWND h = pane.editor();
    int lines = static_cast<int>(SendMessageA(h, EM_GETLINECOUNT, 0, 0));
    for (int i = 0; i < lines; ++i) {
        LRESULT start = SendMessageA(h, EM_LINEINDEX, i, 0);
        if (SendMessageA(h, EM_LINELENGTH, start, 0) == 0)
            continue;
        CHARRANGE range{static_cast<LONG>(start), static_cast<LONG>(start + 1)};
        SendMessageA(h, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
        CHARFORMAT2A format{};
        format.cbSize = sizeof format;
        SendMessageA(h, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
        colours.push_back((format.dwEffects & CFE_AUTOCOLOR) ? GetSysColor(COLOR_WINDOWTEXT)
                                                             : format.crTextColor);
    }
    return colours;
}

class LogViewTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        WriteTask(dir.WorkDir(), "42", {{"Name", "lab"}});
        WriteTask(dir.WorkDir(), "43", {{"Name", "other"}});
        Open();
        script.clear();
    }
    std::string LogPath(const std::string &id) { return dir.WorkDir() + "Log\\" + id + ".txt"; }
};

TEST_F(LogViewTest, LinesWith32DashesShowInBlueAndTheEndIsInView) {
    const COLORREF blue = RGB(0, 0, 255), normal = GetSysColor(COLOR_WINDOWTEXT);
    std::string log = Banner + "\r\n";
    for (int i = 0; i < 60; ++i)
        log += "output line " + std::to_string(i) + "\r\n";
    log += "edited by hand: 31 dashes -------------------------------- no\r\n";
    log += "x--------------------------------x\r\n"; // 32 dashes inside a line
    log += "-------------------------------\r\n";    // only 31
    WriteBytes(LogPath("42"), log);
    Click(RowOf("42"));
    std::vector<COLORREF> expected{blue};
    for (int i = 0; i < 60; ++i)
        expected.push_back(normal);
    expected.push_back(blue); // the hand-edited line holds 32 dashes too
    expected.push_back(blue);
    expected.push_back(normal);
    EXPECT_EQ(form->re_Log.lines().size(), 64u);
    EXPECT_EQ(LineColours(form->re_Log), expected);
    // The last line is in view.
    HWND h = form->re_Log.editor();
    int first = static_cast<int>(SendMessageA(h, EM_GETFIRSTVISIBLELINE, 0, 0));
    EXPECT_GT(first, 0);
    EXPECT_TRUE(script.seen().empty());
}

TEST_F(LogViewTest, MissingLogShowsAnEmptyPane) {
    WriteBytes(LogPath("43"), "log of 43\r\n");
    Click(RowOf("43"));
    EXPECT_EQ(form->re_Log.lines().size(), 1u);
    Click(RowOf("42"));
    EXPECT_EQ(form->re_Log.text(), "");
    EXPECT_TRUE(script.seen().empty());
}

TEST_F(LogViewTest, LockedLogShowsTheExactErrorAndLeavesThePaneEmpty) {
    WriteBytes(LogPath("43"), "log of 43\r\n");
    Click(RowOf("43"));
    WriteBytes(LogPath("42"), "log of 42\r\n");
    HANDLE lock = CreateFileA(LogPath("42").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    Click(RowOf("42"));
    CloseHandle(lock);
    ASSERT_EQ(script.seen().size(), 1u);
    EXPECT_EQ(script.seen()[0].text, "Cannot open file \"" + LogPath("42") + "\". " +
                                         winui::SysErrorMessage(ERROR_SHARING_VIOLATION));
    EXPECT_EQ(script.seen()[0].icon, winui::BoxIcon::Error);
    EXPECT_EQ(form->re_Log.text(), "");
}

TEST_F(LogViewTest, RefreshLoadsAgainAndDropsTyping) {
    WriteBytes(LogPath("42"), "first\r\n");
    Click(RowOf("42"));
    form->re_Log.addLine("typed", RGB(0, 0, 0));
    WriteBytes(LogPath("42"), "first\r\nsecond\r\n");
    form->sbRefreshLog.click();
    EXPECT_EQ(form->re_Log.lines(), std::vector<std::string>({"first", "second"}));
    EXPECT_TRUE(script.seen().empty());
}

TEST_F(LogViewTest, ClearLogAsksThenEmptiesThePaneAndTheFile) {
    WriteBytes(LogPath("42"), "first\r\n");
    Click(RowOf("42"));
    script.answer(IDNO);
    form->sbClearLog.click();
    ASSERT_EQ(script.seen().size(), 1u);
    EXPECT_EQ(script.seen()[0].text, "Are you sure you want to clear logs?");
    EXPECT_EQ(script.seen()[0].caption, "Confirm");
    EXPECT_EQ(script.seen()[0].defaultAnswer, IDYES);
    EXPECT_EQ(ReadBytes(LogPath("42")), "first\r\n");
    EXPECT_EQ(form->re_Log.lines(), std::vector<std::string>({"first"}));

    script.answer(IDYES);
    form->sbClearLog.click();
    EXPECT_EQ(ReadBytes(LogPath("42")), "");
    EXPECT_EQ(form->re_Log.text(), "");
}

TEST_F(LogViewTest, ClearLogOfATaskThatNeverRanCreatesAnEmptyLog) {
    Click(RowOf("43"));
    ASSERT_FALSE(FileExists(LogPath("43")));
    script.answer(IDYES);
    form->sbClearLog.click();
    EXPECT_EQ(ReadBytes(LogPath("43")), "");
}

TEST_F(LogViewTest, ClearLogOfALockedFileShowsTheExactError) {
    WriteBytes(LogPath("42"), "first\r\n");
    Click(RowOf("42"));
    HANDLE lock = CreateFileA(LogPath("42").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    script.answer(IDYES);
    form->sbClearLog.click();
    CloseHandle(lock);
    ASSERT_EQ(script.seen().size(), 2u);
    EXPECT_EQ(script.seen()[1].text, "Cannot create file \"" + LogPath("42") + "\". " +
                                         winui::SysErrorMessage(ERROR_SHARING_VIOLATION));
    EXPECT_EQ(form->re_Log.text(), "");
    EXPECT_EQ(ReadBytes(LogPath("42")), "first\r\n");
}

TEST_F(LogViewTest, SaveAsOffersTheTaskNameAndWritesThePane) {
    WriteBytes(LogPath("42"), "first\nsecond");
    Click(RowOf("42"));
    form->re_Log.addLine("typed", RGB(0, 0, 0));
    TempFolder out;
    const std::string target = out.path() + "\\saved.log";
    winui::FileDialogSettings seen;
    std::string offered;
    script.answer([&](winui::ModalRequest &r) {
        EXPECT_EQ(r.kind, winui::ModalKind::SaveDialog);
        seen = r.dialog->settings();
        offered = r.dialog->fileName;
        r.dialog->fileName = target;
        return IDOK;
    });
    form->sbSaveAs.click();
    EXPECT_EQ(offered, "lab");
    EXPECT_EQ(seen.filter, "Log Files (*.log)|*.log|Text Files (*.txt)|*.txt|All Files (*.*)|*.*");
    EXPECT_EQ(seen.filterIndex, 1);
    EXPECT_EQ(seen.defaultExt, "log");
    EXPECT_EQ(ReadBytes(target), "first\r\nsecond\r\ntyped\r\n");
    EXPECT_EQ(ReadBytes(LogPath("42")), "first\nsecond"); // untouched

    // Cancel writes nothing.
    WriteBytes(target, "kept");
    script.answer(IDCANCEL);
    form->sbSaveAs.click();
    EXPECT_EQ(ReadBytes(target), "kept");
}

TEST_F(LogViewTest, NoRowSelectedMeansTheButtonsDoNothing) {
    WriteBytes(LogPath("42"), "first\r\n");
    Click(RowOf("42"));
    form->lvTask.setSelected(winui::ListItem());
    for (winui::ToolButton *b : {&form->sbClearLog, &form->sbSaveAs, &form->sbRefreshLog}) {
        EXPECT_TRUE(b->enabled());
        b->click();
    }
    EXPECT_TRUE(script.seen().empty());
    EXPECT_EQ(form->re_Log.lines(), std::vector<std::string>({"first"}));
    EXPECT_EQ(ReadBytes(LogPath("42")), "first\r\n");
}

// No menu offers the log pane's buttons: Tab from the task list reaches
// their bar (the main tool bar, whose actions the menu offers, is passed
// over), the arrows choose a button and Enter or Space presses it.
TEST_F(LogViewTest, EachButtonIsReachedAndPressedFromTheKeyboard) {
    struct Case {
        std::vector<WPARAM> keys; // after Tab from the list and Home
        int answer;
        winui::ModalKind kind;         // what the button opened
        const char *text;              // nullptr: nothing opened; a box's text
        std::vector<std::string> pane; // the Log View afterwards
        const char *file;              // the log file afterwards
    } cases[] = {
        {{VK_RETURN}, IDYES, winui::ModalKind::Box, "Are you sure you want to clear logs?", {}, ""},
        {{VK_RIGHT, VK_SPACE},
         IDCANCEL,
         winui::ModalKind::SaveDialog,
         "",
         {"first", "typed"},
         "first\r\n"},
        {{VK_RIGHT, VK_RIGHT, VK_RETURN},
         0,
         winui::ModalKind::Box,
         nullptr,
         {"first"},
         "first\r\n"},
    };
    for (const Case &c : cases) {
        WriteBytes(LogPath("42"), "first\r\n");
        Click(RowOf("42"));
        form->re_Log.addLine("typed", RGB(0, 0, 0));
        winui_test::ShowInFront(form->hwnd());
        form->lvTask.setFocus();
        script.clear();
        if (c.answer)
            script.answer(c.answer);
        winui_test::PressKey(VK_TAB);
        ASSERT_TRUE(form->ToolBar1.focused());
        // Back on the bar the mark is where the last case left it.
        winui_test::PressKey(VK_HOME);
        for (WPARAM key : c.keys)
            winui_test::PressKey(key);
        if (c.text) {
            ASSERT_EQ(script.seen().size(), 1u);
            EXPECT_EQ(script.seen()[0].kind, c.kind);
            if (c.kind == winui::ModalKind::Box) {
                EXPECT_EQ(script.seen()[0].text, c.text);
            }
        } else {
            EXPECT_TRUE(script.seen().empty());
        }
        EXPECT_EQ(form->re_Log.lines(), c.pane);
        EXPECT_EQ(ReadBytes(LogPath("42")), c.file);
    }
}

} // namespace
