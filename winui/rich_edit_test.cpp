// The rich edit as a log pane uses it: coloured lines added at the end, the
// view kept at the end, whole logs loaded, coloured and saved as plain text.
#include "testsupport/tempfolder.h"
#include "testsupport/test_input.h"
#include "winui/edit.h"
#include "winui/error.h"
#include "winui/form.h"
#include "winui/rich_edit.h"
#include "winui/scoped_update.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>
#include <richedit.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

const COLORREF Blue = RGB(0, 0, 255);
const COLORREF Black = RGB(0, 0, 0);
const COLORREF Red = RGB(255, 0, 0);

struct PaneForm : winui::Form {
    PaneForm() {
        winui::FormSettings s;
        s.className = "TfrmPaneTest";
        s.caption = "Pane";
        s.clientWidth = 320;
        s.clientHeight = 160;
        create(s);
        winui::RichEditSettings rs;
        rs.bounds = {10, 10, 300, 100};
        rs.readOnly = true;
        rs.wordWrap = false;
        rs.verticalScrollBar = true;
        rs.fontName = "MS Sans Serif";
        rs.fontHeight = -11;
        rs.charset = GB2312_CHARSET;
        pane.create(*this, rs);
        next.create(*this, {.bounds = {10, 120, 100, 20}});
        doCreate();
    }
    winui::RichEdit pane;
    winui::Edit next;
};

std::string TempPath(const char *name) {
    char dir[MAX_PATH];
    GetTempPathA(MAX_PATH, dir);
    return std::string(dir) + name;
}

// The colour of a row's text as the control reports it; CLR_INVALID when
// the row's characters differ, CLR_DEFAULT for the pane's own colour.
COLORREF RowColor(const winui::RichEdit &pane, int row) {
    LRESULT start = SendMessageA(pane.editor(), EM_LINEINDEX, static_cast<WPARAM>(row), 0);
    LRESULT length = SendMessageA(pane.editor(), EM_LINELENGTH, static_cast<WPARAM>(start), 0);
    CHARRANGE r{static_cast<LONG>(start), static_cast<LONG>(start + length)};
    SendMessageA(pane.editor(), EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&r));
    CHARFORMATA cf{};
    cf.cbSize = sizeof cf;
    SendMessageA(pane.editor(), EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf));
    if (!(cf.dwMask & CFM_COLOR))
        return CLR_INVALID;
    return (cf.dwEffects & CFE_AUTOCOLOR) ? CLR_DEFAULT : cf.crTextColor;
}

TEST(RichEdit, AddedLinesKeepTheirColoursAndAreNeverReadAsRtf) {
    PaneForm f;
    struct Case {
        std::string line;
        COLORREF color;
    } cases[] = {
        {"-----Started-----", Blue},
        {"output", Black},
        {"{\\rtf1 \\b bold?}", Red},
        {"", Black},
    };
    for (const Case &c : cases)
        f.pane.addLine(c.line, c.color);
    EXPECT_EQ(f.pane.lines(), (Lines{"-----Started-----", "output", "{\\rtf1 \\b bold?}", ""}));
    EXPECT_EQ(f.pane.text(), "-----Started-----\r\noutput\r\n{\\rtf1 \\b bold?}\r\n\r\n");
    EXPECT_EQ(f.pane.lineCount(), 4);
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(RowColor(f.pane, row), cases[row].color) << "row " << row;

    // Line breaks inside a line (a banner ending in LF CR) start new lines.
    f.pane.addLine("-----Finished-----\n\r", Blue);
    EXPECT_EQ(f.pane.lineCount(), 7);
    EXPECT_EQ(RowColor(f.pane, 4), Blue);

    f.pane.clear();
    EXPECT_EQ(f.pane.lineCount(), 0);
    EXPECT_EQ(f.pane.lines(), Lines{});
    f.pane.addLine("again", Black);
    EXPECT_EQ(f.pane.lines(), Lines{"again"});
}

TEST(RichEdit, LinesColouredWhileDrawingIsSuspended) {
    // As a log view shows a log: loaded and coloured unseen, drawn once.
    PaneForm f;
    f.show();
    f.pane.addLine("old text", Red);
    SendMessageA(f.pane.editor(), EM_SETEVENTMASK, 0, ENM_CHANGE);
    {
        winui::ScopedUpdate update(f.pane);
        f.pane.setText("plain\r\n--------------------------------\r\nplain again\r\n");
        {
            winui::ScopedUpdate nested(f.pane);
            EXPECT_EQ(SendMessageA(f.pane.editor(), EM_GETEVENTMASK, 0, 0), 0);
            EXPECT_FALSE(IsWindowVisible(f.pane.editor()));
            f.pane.setLineColor(1, Blue);
        }
        EXPECT_EQ(SendMessageA(f.pane.editor(), EM_GETEVENTMASK, 0, 0), 0);
        EXPECT_FALSE(IsWindowVisible(f.pane.editor()));
    }
    EXPECT_EQ(SendMessageA(f.pane.editor(), EM_GETEVENTMASK, 0, 0), ENM_CHANGE);
    EXPECT_TRUE(IsWindowVisible(f.pane.editor()));
    EXPECT_EQ(RowColor(f.pane, 0), CLR_DEFAULT);
    EXPECT_EQ(RowColor(f.pane, 1), Blue);
    EXPECT_EQ(RowColor(f.pane, 2), CLR_DEFAULT);
}

TEST(RichEdit, AnErrorInsideAnUpdateLeavesThePaneDrawnAndReporting) {
    PaneForm f;
    f.show();
    f.pane.setText("one\r\ntwo\r\n");
    SendMessageA(f.pane.editor(), EM_SETEVENTMASK, 0, ENM_CHANGE);
    auto colourMissingRow = [&f] {
        winui::ScopedUpdate outer(f.pane);
        winui::ScopedUpdate inner(f.pane);
        f.pane.setLineColor(0, Blue);
        f.pane.setLineColor(5, Blue); // no such row: raises
    };
    EXPECT_THROW(colourMissingRow(), winui::Error);
    EXPECT_TRUE(IsWindowVisible(f.pane.editor()));
    EXPECT_EQ(SendMessageA(f.pane.editor(), EM_GETEVENTMASK, 0, 0), ENM_CHANGE);
    EXPECT_EQ(RowColor(f.pane, 0), Blue);
    // The next update begins and ends as any other.
    {
        winui::ScopedUpdate again(f.pane);
        EXPECT_FALSE(IsWindowVisible(f.pane.editor()));
    }
    EXPECT_TRUE(IsWindowVisible(f.pane.editor()));
}

TEST(RichEdit, FilesLoadAndSaveAsPlainTextWithCrLf) {
    PaneForm f;
    std::string src = TempPath("winui_pane_src.txt"), dst = TempPath("winui_pane_dst.txt");
    WriteBytes(src, "{\\rtf1 one}\r\ntwo\nthr\xe9\xe9\rlast");
    f.pane.loadFromFile(src);
    EXPECT_EQ(f.pane.lines(), (Lines{"{\\rtf1 one}", "two", "thr\xe9\xe9", "last"}));
    f.pane.addLine("added", Blue);
    f.pane.saveToFile(dst);
    EXPECT_EQ(ReadBytes(dst), "{\\rtf1 one}\r\ntwo\r\nthr\xe9\xe9\r\nlast\r\nadded\r\n");
    // Loaded again, the file comes back as it was written.
    f.pane.loadFromFile(dst);
    f.pane.saveToFile(src);
    EXPECT_EQ(ReadBytes(src), ReadBytes(dst));
    EXPECT_EQ(RowColor(f.pane, 4), CLR_DEFAULT);
    DeleteFileA(src.c_str());
    DeleteFileA(dst.c_str());
    try {
        f.pane.loadFromFile(src);
        FAIL() << "no error";
    } catch (const winui::Error &e) {
        EXPECT_EQ(std::string(e.what()), "Cannot open file " + src);
    }
}

// Whether the last line lies wholly inside the pane's client area.
bool LastLineInView(const winui::RichEdit &pane) {
    LRESULT start =
        SendMessageA(pane.editor(), EM_LINEINDEX, static_cast<WPARAM>(pane.lineCount() - 1), 0);
    POINTL at{};
    SendMessageA(pane.editor(), EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&at), start);
    RECT client{};
    GetClientRect(pane.editor(), &client);
    return at.y >= 0 && at.y + 10 <= client.bottom;
}

int FirstVisibleRow(const winui::RichEdit &pane) {
    return static_cast<int>(SendMessageA(pane.editor(), EM_GETFIRSTVISIBLELINE, 0, 0));
}

TEST(RichEdit, ScrollToEndShowsTheLastLineShownOrHidden) {
    PaneForm f;
    f.show();
    std::string text;
    for (int i = 0; i < 300; ++i)
        text += "line " + std::to_string(i) + "\r\n";
    f.pane.setText(text);
    winui::app().processMessages();
    EXPECT_EQ(FirstVisibleRow(f.pane), 0);
    f.pane.scrollToEnd();
    winui::app().processMessages();
    EXPECT_GT(FirstVisibleRow(f.pane), 250);
    EXPECT_TRUE(LastLineInView(f.pane));

    // The user scrolled back to the top; a line added then scrolled to.
    SendMessageA(f.pane.editor(), WM_VSCROLL, SB_TOP, 0);
    ASSERT_EQ(FirstVisibleRow(f.pane), 0);
    f.pane.addLine("one more", Black);
    f.pane.scrollToEnd();
    EXPECT_TRUE(LastLineInView(f.pane));

    // A pane on a page in the background scrolls too.
    f.pane.setVisible(false);
    f.pane.setText(text + text);
    f.pane.scrollToEnd();
    f.pane.setVisible(true);
    winui::app().processMessages();
    EXPECT_GT(FirstVisibleRow(f.pane), 550);
    EXPECT_TRUE(LastLineInView(f.pane));
}

TEST(RichEdit, TwentyThousandLinesStayInOrderAndColour) {
    // Filled unseen (Wine takes a millisecond or two a line either way),
    // then shown at its end.
    PaneForm f;
    const int count = 20000;
    for (int i = 0; i < count; ++i)
        f.pane.addLine("line " + std::to_string(i), i % 1000 == 0 ? Blue : Black);
    f.pane.scrollToEnd();
    f.show();
    winui::app().processMessages();
    Lines lines = f.pane.lines();
    ASSERT_EQ(static_cast<int>(lines.size()), count);
    EXPECT_EQ(f.pane.lineCount(), count);
    for (int i = 0; i < count; ++i)
        ASSERT_EQ(lines[static_cast<size_t>(i)], "line " + std::to_string(i));
    EXPECT_EQ(RowColor(f.pane, 19000), Blue);
    EXPECT_EQ(RowColor(f.pane, 19999), Black);
    EXPECT_TRUE(LastLineInView(f.pane));
}

TEST(RichEdit, FontLongLinesAndKeysStayAfterClearing) {
    PaneForm f;
    winui_test::ShowInFront(f.hwnd());
    f.pane.addLine("old", Black);
    f.pane.setFocus();
    HWND old = f.pane.editor();
    // Emptied by a new editor in the old one's place, with the same settings.
    f.pane.clear();
    EXPECT_FALSE(IsWindow(old));
    EXPECT_TRUE(f.pane.focused());
    EXPECT_EQ(f.pane.lineCount(), 0);
    CHARFORMATA cf{};
    cf.cbSize = sizeof cf;
    SendMessageA(f.pane.editor(), EM_GETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&cf));
    EXPECT_STREQ(cf.szFaceName, "MS Sans Serif");
    EXPECT_EQ(cf.bCharSet, GB2312_CHARSET);
    HDC dc = GetDC(nullptr);
    EXPECT_EQ(cf.yHeight, MulDiv(11, 1440, GetDeviceCaps(dc, LOGPIXELSY)));
    ReleaseDC(nullptr, dc);

    // Word wrap off: a long line stays one row.
    f.pane.addLine(std::string(400, 'w'), Black);
    EXPECT_EQ(f.pane.lineCount(), 1);

    // Read-only: typing changes nothing; Tab moves on to the next control.
    winui_test::TypeChars("x\t");
    winui_test::PressKey(VK_TAB);
    EXPECT_TRUE(f.next.focused());
    EXPECT_EQ(f.pane.lines(), Lines{std::string(400, 'w')});
}

} // namespace
