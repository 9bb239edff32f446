// The Log View: the selected task's log with its banners in blue, Clear
// Log, Refresh Log and Save as, and their file errors.
#include "taskmanager/program/MainWindowTestFixture.h"

#include "taskmanager/program/uLogViewLoad.h"

#include "testsupport/test_input.h"
#include "winui/filedialog.h"
#include "winui/system.h"
#include "winui/textfile.h"

#include <functional>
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

// Handles messages for a while, whatever comes.
void PumpFor(DWORD ms) {
    const ULONGLONG end = GetTickCount64() + ms;
    while (GetTickCount64() < end) {
        winui::app().processMessages();
        Sleep(1);
    }
}

// A log of runs as the program writes them: a Started banner, the output,
// a Finished banner and an empty line each.
std::string RunsLog(const std::string &tag, int runs, int linesPerRun) {
    std::string log;
    for (int r = 0; r < runs; ++r) {
        log += Banner + "\r\n";
        for (int i = 0; i < linesPerRun; ++i)
            log += tag + " run " + std::to_string(r) + " line " + std::to_string(i) +
                   ": EAP: EAP entering state RECEIVED\r\n";
        log += "---------------------------------1/2/2025 3:04:06 PM [lab] "
               "Finished---------------------------------\r\n\r\n";
    }
    return log;
}

TEST(LogPiecesTest, EachBannerLineIsAPieceAndTheOtherLinesFitTheLimit) {
    const std::string dashes(32, '-'), dashes31(31, '-');
    const struct {
        const char *name;
        std::string text;
        size_t max;
        std::vector<std::pair<std::string, bool>> pieces; // text, banner
    } cases[] = {
        {"empty", "", 10, {}},
        {"lines that fit", "a\r\nb\r\n", 10, {{"a\r\nb\r\n", false}}},
        {"banners between lines, the last line unended",
         "a\r\n" + dashes + "\r\n" + "b\r\nx" + dashes + "x\r\nc",
         100,
         {{"a\r\n", false},
          {dashes + "\r\n", true},
          {"b\r\n", false},
          {"x" + dashes + "x\r\n", true},
          {"c", false}}},
        {"31 dashes are no banner", dashes31 + "\r\n", 100, {{dashes31 + "\r\n", false}}},
        {"a banner last, unended", "a\r\n" + dashes, 100, {{"a\r\n", false}, {dashes, true}}},
        {"banners in a row",
         dashes + "\r\n" + dashes + "\r\n",
         10,
         {{dashes + "\r\n", true}, {dashes + "\r\n", true}}},
        {"pieces end at line ends",
         "aaaa\r\nbbbb\r\ncccc\r\n",
         12,
         {{"aaaa\r\nbbbb\r\n", false}, {"cccc\r\n", false}}},
        {"a line longer than a piece is cut",
         "ab\r\n" + std::string(25, 'x') + "\r\nc\r\n",
         10,
         {{"ab\r\n", false},
          {std::string(10, 'x'), false},
          {std::string(10, 'x'), false},
          {std::string(5, 'x') + "\r\n", false},
          {"c\r\n", false}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::pair<std::string, bool>> got;
        for (const LogPiece &p : CutLogPieces(c.text, c.max))
            got.push_back({c.text.substr(p.offset, p.length), p.banner});
        EXPECT_EQ(got, c.pieces);
    }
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

// A log of many pieces, a line longer than a piece among them, shows whole,
// its banners in blue as in a log of one piece, its end in view.
TEST_F(LogViewTest, ALogOfManyPiecesShowsWholeWithItsBannersInBlue) {
    const COLORREF blue = RGB(0, 0, 255), normal = GetSysColor(COLOR_WINDOWTEXT);
    std::string log = RunsLog("early", 2, 150) + std::string(TLogViewLoad::PieceBytes + 5000, 'w') +
                      "\r\n" + RunsLog("late", 2, 150);
    ASSERT_GT(log.size(), 3 * TLogViewLoad::PieceBytes);
    WriteBytes(LogPath("42"), log);
    Click(RowOf("42"));
    const std::vector<std::string> lines = winui::SplitRows(log);
    ASSERT_TRUE(PumpUntil([&] { return form->re_Log.lines() == lines; }));
    std::vector<COLORREF> expected;
    for (const std::string &line : lines)
        if (!line.empty())
            expected.push_back(line.find(std::string(32, '-')) != std::string::npos ? blue
                                                                                    : normal);
    EXPECT_EQ(LineColours(form->re_Log), expected);
    HWND h = form->re_Log.editor();
    EXPECT_GT(SendMessageA(h, EM_GETFIRSTVISIBLELINE, 0, 0),
              static_cast<LRESULT>(lines.size()) - 40);
    EXPECT_TRUE(script.seen().empty());
}

// Keys moving the selection over rows load none of the rows passed (their
// logs are locked: a load would show its error), only the row where the
// selection rests; the actions follow each row at once.
TEST_F(LogViewTest, ArrowKeysLoadOnlyTheRowWhereTheSelectionRests) {
    WriteTask(dir.WorkDir(), "44", {{"Name", "third"}});
    WriteTask(dir.WorkDir(), "45", {{"Name", "fourth"}});
    form->LoadTaskItem("44", winui::ListItem());
    form->LoadTaskItem("45", winui::ListItem());
    for (const char *id : {"42", "43", "44", "45"})
        WriteBytes(LogPath(id), std::string("log of ") + id + "\r\n");
    HANDLE locks[2];
    for (int i = 0; i < 2; ++i) {
        locks[i] = CreateFileA(LogPath(i ? "44" : "43").c_str(), GENERIC_READ, 0, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(locks[i], INVALID_HANDLE_VALUE);
    }
    Click(RowOf("42"));
    ASSERT_EQ(form->lvTask.selected().index(), 0);
    ASSERT_EQ(RowOf("45").index(), 3);
    RowOf("44").setImageIndex(1); // running: Stop on, Run off
    winui_test::ShowInFront(form->hwnd());
    form->lvTask.setFocus();

    // Three Downs as a held key sends them, then the selection rests.
    HWND list = form->lvTask.hwnd();
    for (int i = 0; i < 3; ++i) {
        PostMessageA(list, WM_KEYDOWN, VK_DOWN, 1);
        PostMessageA(list, WM_KEYUP, VK_DOWN, 0xC0000001);
    }
    winui::app().processMessages();
    EXPECT_EQ(form->lvTask.selected(), RowOf("45"));
    EXPECT_TRUE(form->acRun.enabled());
    EXPECT_TRUE(
        PumpUntil([&] { return form->re_Log.lines() == std::vector<std::string>({"log of 45"}); }));
    PumpFor(300);
    EXPECT_TRUE(script.seen().empty()) << "a passed row's log was read";

    // One Up: the running row's actions at once, and after the rest its
    // (locked) log is read.
    winui_test::PressKey(VK_UP);
    EXPECT_EQ(form->lvTask.selected(), RowOf("44"));
    EXPECT_FALSE(form->acRun.enabled());
    EXPECT_TRUE(form->acStop.enabled());
    EXPECT_TRUE(PumpUntil([&] { return !script.seen().empty(); }));
    ASSERT_EQ(script.seen().size(), 1u);
    EXPECT_EQ(script.seen()[0].text, "Cannot open file \"" + LogPath("44") + "\". " +
                                         winui::SysErrorMessage(ERROR_SHARING_VIOLATION));
    EXPECT_EQ(form->re_Log.text(), "");
    RowOf("44").setImageIndex(0);
    for (HANDLE lock : locks)
        CloseHandle(lock);
}

// A load under way ends at once when the selection moves, Refresh Log
// loads again, or Clear Log empties the log: nothing of it comes into the
// pane afterwards. Save as puts the rest in first and writes the whole log.
TEST_F(LogViewTest, ALoadUnderWayEndsWhenAnotherTakesItsPlace) {
    const std::string big = RunsLog("big", 10, 2000);
    ASSERT_GT(big.size(), 1000000u);
    TempFolder out;
    const std::string saved = out.path() + "\\saved.log";
    const struct {
        const char *name;
        std::function<void()> act;
        std::vector<std::string> pane; // shown afterwards, and kept
        std::string file;              // the row's log file afterwards
    } cases[] = {
        {"Down", [&] { winui_test::PressKey(VK_DOWN); }, {"log of 43"}, big},
        {"Refresh Log",
         [&] {
             WriteBytes(LogPath("42"), "rewritten\r\n");
             form->sbRefreshLog.click();
         },
         {"rewritten"},
         "rewritten\r\n"},
        {"Clear Log",
         [&] {
             script.answer(IDYES);
             form->sbClearLog.click();
         },
         {},
         ""},
        {"Save as",
         [&] {
             script.answer([&](winui::ModalRequest &r) {
                 r.dialog->fileName = saved;
                 return IDOK;
             });
             form->sbSaveAs.click();
             EXPECT_EQ(ReadBytes(saved), big);
         },
         winui::SplitRows(big), big},
    };
    WriteBytes(LogPath("43"), "log of 43\r\n");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(LogPath("42"), big);
        winui_test::ShowInFront(form->hwnd());
        form->lvTask.setFocus();
        // Clicked: the test's own message loop would run the load to its end.
        form->lvTask.setSelected(RowOf("42"));
        form->lvTaskClick();
        ASSERT_LT(form->re_Log.lineCount(), 20000) << "the load ended before the test acted";
        c.act();
        ASSERT_TRUE(PumpUntil([&] { return form->re_Log.lines() == c.pane; }));
        PumpFor(400);
        EXPECT_EQ(form->re_Log.lines(), c.pane);
        EXPECT_EQ(ReadBytes(LogPath("42")), c.file);
    }
    EXPECT_EQ(script.seen().size(), 2u) << "the question and the dialog, no error";
}

} // namespace
