/*
 * Hosts a rich edit control inside a container window of its own; the container passes its size
 * and its focus on to the editor. The editor is subclassed so that its dialog codes go through
 * LeaveTabAndEscapeToForm. Text goes in either by streaming plain text or by replacing the empty
 * selection at the end, and each insertion is coloured through the selection's character format.
 * beginUpdate and endUpdate nest a counter that keeps redraw and notifications off until the
 * outermost end. clear rebuilds the editor from the saved settings, so createEditor must apply
 * every setting.
 */
#include "winui/rich_edit.h"

#include "winui/focus.h"
#include "winui/textfile.h"
#include "winui/wholefile.h"
#include "winui/windowclass.h"

#include <commctrl.h>
#include <richedit.h>

#include <algorithm>
#include <cstring>

namespace winui {

static void LoadRichEditClass() {
    // The static initialiser runs once. If the load failed, the null handle is kept and every
    // later create throws.
    static HMODULE module = LoadLibraryA("riched20.dll");
    if (!module)
        throw Error("Cannot load the rich edit control (riched20.dll)");
}

// The window that holds the editor: a control parent, so that Tab walks
// into the editor.
static const char *HostClass() {
    WindowClassSettings c;
    c.name = "TRichEdit";
    c.cursor = IDC_IBEAM;
    return RegisterWindowClass(c);
}

RichEdit::~RichEdit() {
    destroyEditor();
}

void RichEdit::create(Window &parent, const RichEditSettings &s) {
    LoadRichEditClass();
    // Kept because clear rebuilds the editor from these settings.
    settings_ = s;
    createWindow(parent, HostClass(), WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, s.bounds, s.align,
                 s.visible);
    createEditor();
}

void RichEdit::createEditor() {
    const RichEditSettings &s = settings_;
    DWORD style =
        WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;
    if (!s.wordWrap)
        style |= ES_AUTOHSCROLL;
    if (s.readOnly)
        style |= ES_READONLY;
    if (s.verticalScrollBar)
        style |= WS_VSCROLL | ES_DISABLENOSCROLL;
    if (s.horizontalScrollBar)
        style |= WS_HSCROLL;
    RECT r{};
    // The editor starts at the size of the host's client area; WM_SIZE keeps it there.
    GetClientRect(hwnd(), &r);
    editor_ =
        CreateWindowExA(WS_EX_CLIENTEDGE, RICHEDIT_CLASSA, "", style, 0, 0, r.right, r.bottom,
                        hwnd(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(NextControlId())),
                        GetModuleHandleA(nullptr), nullptr);
    if (!editor_)
        throw Error("Cannot create the rich edit control");
    SetWindowSubclass(editor_, EditorProc, 0, 0);
    SendMessageA(editor_, WM_SETFONT, reinterpret_cast<WPARAM>(font()), FALSE);
    // Room for a whole run's output or a whole log.
    SendMessageA(editor_, EM_EXLIMITTEXT, 0, 0x7FFFFFFE);
    // Line width 1: no wrapping; 0: wrapped at the pane's width.
    SendMessageA(editor_, EM_SETTARGETDEVICE, 0, s.wordWrap ? 0 : 1);
    if (!s.fontName.empty()) {
        CHARFORMATA cf{};
        cf.cbSize = sizeof cf;
        cf.dwMask = CFM_FACE | CFM_CHARSET;
        if (s.fontHeight) {
            // Twips, from pixels.
            HDC dc = GetDC(nullptr);
            // For example, a fontHeight of -16 at 96 dpi gives 16 * 1440 / 96 = 240 twips, which
            // is 12 points. The sign is dropped, so a negative height counts as its positive.
            cf.yHeight = MulDiv(std::abs(s.fontHeight), 1440, GetDeviceCaps(dc, LOGPIXELSY));
            ReleaseDC(nullptr, dc);
            cf.dwMask |= CFM_SIZE;
        }
        cf.bCharSet = s.charset;
        lstrcpynA(cf.szFaceName, s.fontName.c_str(), LF_FACESIZE);
        SendMessageA(editor_, EM_SETCHARFORMAT, SCF_ALL, reinterpret_cast<LPARAM>(&cf));
        // SCF_ALL formats the text already present, and SCF_DEFAULT the text inserted later.
        SendMessageA(editor_, EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&cf));
    }
}

void RichEdit::destroyEditor() {
    // The editor is a child of the host, so it may already be gone with the host window.
    if (editor_ && IsWindow(editor_))
        DestroyWindow(editor_);
    editor_ = nullptr;
}

LRESULT CALLBACK RichEdit::EditorProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR,
                                      DWORD_PTR) {
    if (msg == WM_NCDESTROY)
        RemoveWindowSubclass(hwnd, EditorProc, 0);
    // The default code is passed through LeaveTabAndEscapeToForm only when lp carries a message;
    // otherwise the editor's own code stands.
    if (msg == WM_GETDLGCODE && lp)
        return LeaveTabAndEscapeToForm(DefSubclassProc(hwnd, msg, wp, lp), lp);
    return DefSubclassProc(hwnd, msg, wp, lp);
}

LRESULT RichEdit::controlMessage(UINT msg, WPARAM wp, LPARAM lp, bool &handled) {
    switch (msg) {
    case WM_SIZE:
        MoveWindow(editor_, 0, 0, LOWORD(lp), HIWORD(lp), TRUE);
        break;
    case WM_SETFOCUS:
        handled = true;
        // The host is a control parent that Tab can reach, so its focus is handed straight to the
        // editor.
        SetFocus(editor_);
        return 0;
    }
    return Control::controlMessage(msg, wp, lp, handled);
}

std::string RichEdit::text() const {
    // Counts bytes in the ANSI code page with CRLF breaks, which matches the GT_USECRLF read
    // below.
    GETTEXTLENGTHEX len{GTL_USECRLF | GTL_PRECISE | GTL_NUMBYTES, CP_ACP};
    LRESULT n = SendMessageA(editor_, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&len), 0);
    if (n <= 0)
        return std::string();
    // One extra byte holds the terminator. The string is then cut to the count EM_GETTEXTEX
    // returns, which excludes it.
    std::string text(static_cast<size_t>(n) + 1, '\0');
    GETTEXTEX get{};
    get.cb = static_cast<DWORD>(text.size());
    get.flags = GT_USECRLF;
    get.codepage = CP_ACP;
    LRESULT got = SendMessageA(editor_, EM_GETTEXTEX, reinterpret_cast<WPARAM>(&get),
                               reinterpret_cast<LPARAM>(&text[0]));
    text.resize(static_cast<size_t>(std::max<LRESULT>(got, 0)));
    return text;
}

struct StreamSource {
    const std::string *text;
    size_t done;
};

static DWORD CALLBACK ReadStream(DWORD_PTR cookie, LPBYTE buf, LONG size, LONG *got) {
    StreamSource *src = reinterpret_cast<StreamSource *>(cookie);
    // Gives out at most size bytes per call, starting where the last call stopped. A call with
    // nothing left reports 0 bytes, which ends the stream.
    size_t n = std::min(static_cast<size_t>(size), src->text->size() - src->done);
    memcpy(buf, src->text->data() + src->done, n);
    src->done += n;
    *got = static_cast<LONG>(n);
    return 0;
}

void RichEdit::streamIn(const std::string &text, bool selectionOnly) {
    // src lives on this stack frame; EM_STREAMIN calls ReadStream before it returns.
    StreamSource src{&text, 0};
    EDITSTREAM stream{};
    stream.dwCookie = reinterpret_cast<DWORD_PTR>(&src);
    stream.pfnCallback = ReadStream;
    SendMessageA(editor_, EM_STREAMIN, SF_TEXT | (selectionOnly ? SFF_SELECTION : 0),
                 reinterpret_cast<LPARAM>(&stream));
}

void RichEdit::setText(const std::string &text) {
    // Rebuilding the editor also drops the colours left by earlier lines.
    clear();
    streamIn(AdjustLineBreaks(text), false);
}

void RichEdit::clear() {
    // The rebuilt editor gets back the old event mask, the redraw paused by an open beginUpdate,
    // and the focus if the old editor had it.
    bool hadFocus = GetFocus() == editor_;
    LRESULT eventMask = SendMessageA(editor_, EM_GETEVENTMASK, 0, 0);
    destroyEditor();
    createEditor();
    SendMessageA(editor_, EM_SETEVENTMASK, 0, eventMask);
    if (updateDepth_ > 0)
        SendMessageA(editor_, WM_SETREDRAW, FALSE, 0);
    if (hadFocus)
        SetFocus(editor_);
}

std::vector<std::string> RichEdit::lines() const {
    return SplitRows(text());
}

static void SetSelectionColor(HWND editor, COLORREF color) {
    CHARFORMATA cf{};
    cf.cbSize = sizeof cf;
    cf.dwMask = CFM_COLOR;
    if (color == RichEdit::PaneColor)
        cf.dwEffects = CFE_AUTOCOLOR;
    else
        cf.crTextColor = color;
    SendMessageA(editor, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf));
}

bool RichEdit::pauseDrawing() {
    // Unseen (on a page in the background, say), the pane draws nothing.
    if (updateDepth_ > 0 || !IsWindowVisible(editor_))
        return false;
    SendMessageA(editor_, WM_SETREDRAW, FALSE, 0);
    return true;
}

void RichEdit::resumeDrawing() {
    SendMessageA(editor_, WM_SETREDRAW, TRUE, 0);
    // The frame too: the scroll bars changed unseen.
    RedrawWindow(editor_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
}

void RichEdit::addLine(const std::string &line, COLORREF color) {
    // A shown pane would draw itself and its scroll bar at every insertion;
    // it is drawn at the next paint instead.
    bool paused = pauseDrawing();
    // (-1, -1): the caret at the end, found without counting the text.
    SendMessageA(editor_, EM_SETSEL, static_cast<WPARAM>(-1), -1);
    std::string text = AdjustLineBreaks(line) + "\r\n";
    // A last line without its break (typed, or loaded so) is not continued:
    // the caret then lies past the start of its row.
    CHARRANGE caret{};
    SendMessageA(editor_, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&caret));
    // For example, when the text ends in "abc" with no break, the caret lies past the start of its
    // row, which starts at the row's first character. A break is therefore put before the new
    // line.
    if (SendMessageA(editor_, EM_LINEINDEX, static_cast<WPARAM>(-1), 0) < caret.cpMin)
        text.insert(0, "\r\n");
    // The colour set on the empty selection is the inserted text's.
    SetSelectionColor(editor_, color);
    // Text that begins as RTF does may be read as RTF by EM_REPLACESEL on
    // some systems; the plain-text stream never reads it so (but costs more).
    if (text.compare(0, 5, "{\\rtf") == 0 || text.compare(0, 6, "{\\urtf") == 0)
        streamIn(text, true);
    else
        SendMessageA(editor_, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
    if (paused)
        resumeDrawing();
}

void RichEdit::appendText(const std::string &text, COLORREF color) {
    bool paused = pauseDrawing();
    SendMessageA(editor_, EM_SETSEL, static_cast<WPARAM>(-1), -1);
    SetSelectionColor(editor_, color);
    streamIn(text, true);
    if (paused)
        resumeDrawing();
}

int RichEdit::lineCount() const {
    int rows = static_cast<int>(SendMessageA(editor_, EM_GETLINECOUNT, 0, 0));
    if (rows <= 0)
        return 0;
    // For example, "a\r\nb\r\n" shows rows a, b and an empty third row. The third row has length
    // 0, so the count is 2; an empty editor gives 0.
    LRESULT lastStart = SendMessageA(editor_, EM_LINEINDEX, static_cast<WPARAM>(rows - 1), 0);
    // The empty row after a final line break is no line.
    if (SendMessageA(editor_, EM_LINELENGTH, static_cast<WPARAM>(lastStart), 0) == 0)
        --rows;
    return rows;
}

void RichEdit::setLineColor(int row, COLORREF color) {
    LRESULT start = row < 0 ? -1 : SendMessageA(editor_, EM_LINEINDEX, static_cast<WPARAM>(row), 0);
    // Row -1 skips the lookup, a row past the last gives -1 from EM_LINEINDEX, and the empty row
    // after a final break is not below lineCount. All three throw.
    if (start < 0 || row >= lineCount())
        throw Error("List index out of bounds (" + std::to_string(row) + ")");
    LRESULT length = SendMessageA(editor_, EM_LINELENGTH, static_cast<WPARAM>(start), 0);
    CHARRANGE kept{};
    // The colour is applied through the selection, so the caller's selection is saved here and put
    // back afterwards.
    SendMessageA(editor_, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&kept));
    CHARRANGE range{static_cast<LONG>(start), static_cast<LONG>(start + length)};
    SendMessageA(editor_, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
    SetSelectionColor(editor_, color);
    SendMessageA(editor_, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&kept));
}

void RichEdit::scrollToEnd() {
    bool paused = pauseDrawing();
    SendMessageA(editor_, EM_SETSEL, static_cast<WPARAM>(-1), -1);
    SendMessageA(editor_, EM_SCROLLCARET, 0, 0);
    if (paused)
        resumeDrawing();
}

void RichEdit::beginUpdate() {
    // Only the outermost call acts. EM_SETEVENTMASK with 0 turns notifications off and returns the
    // mask that endUpdate restores.
    if (updateDepth_++ > 0)
        return;
    SendMessageA(editor_, WM_SETREDRAW, FALSE, 0);
    savedEventMask_ = SendMessageA(editor_, EM_SETEVENTMASK, 0, 0);
}

void RichEdit::endUpdate() {
    // An unmatched endUpdate does nothing. For example, begin, begin, end leaves the depth at 1
    // with drawing still off.
    if (updateDepth_ == 0 || --updateDepth_ > 0)
        return;
    SendMessageA(editor_, EM_SETEVENTMASK, 0, savedEventMask_);
    resumeDrawing();
}

void RichEdit::loadFromFile(const std::string &path) {
    // The sharing flags let the file be read while another handle has it open for reading or
    // writing.
    setText(ReadWholeFile(path, FILE_SHARE_READ | FILE_SHARE_WRITE, FileErrorWording::Plain));
}

void RichEdit::saveToFile(const std::string &path) const {
    // The text is split into rows and joined again by JoinRows, rather than written as the editor
    // returns it.
    WriteWholeFile(path, JoinRows(lines()), FileErrorWording::Plain);
}

} // namespace winui
