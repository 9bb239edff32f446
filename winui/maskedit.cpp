#include "winui/maskedit.h"

#include "winui/app.h"
#include "winui/windowtext.h"

namespace winui {

const char MaskEdit::Mask[] = "00:00:00:00:00:00";
const char MaskEdit::InvalidMessage[] = "Invalid input value.  Use escape key to abandon changes";

static const int Length = sizeof MaskEdit::Mask - 1;

static bool IsFixed(int pos) {
    return MaskEdit::Mask[pos] != '0';
}

static bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

static int SkipFixed(int pos) {
    while (pos < Length && IsFixed(pos))
        ++pos;
    return pos;
}

static std::string EmptyValue() {
    std::string v(MaskEdit::Mask);
    for (int i = 0; i < Length; ++i)
        if (!IsFixed(i))
            v[i] = MaskEdit::Blank;
    return v;
}

// Puts one character at pos as typing does and returns the position after
// it (past a following colon), or -1 when the character has no place there.
// A colon is taken where it stands, or just after the caret stepped over it.
static int Put(std::string &value, int pos, char c, bool blankToo) {
    if (!IsHexDigit(c) && !(blankToo && c == MaskEdit::Blank)) {
        if (pos < Length && IsFixed(pos) && MaskEdit::Mask[pos] == c)
            return pos + 1;
        if (pos > 0 && IsFixed(pos - 1) && MaskEdit::Mask[pos - 1] == c)
            return pos;
        return -1;
    }
    pos = SkipFixed(pos);
    if (pos >= Length)
        return -1;
    value[pos] = c;
    return SkipFixed(pos + 1);
}

// Private: the focus left with a hole, checked once the focus change is over.
static UINT CheckLeavingMessage() {
    static const UINT msg = RegisterWindowMessageA("winui.MaskEdit.checkLeaving");
    return msg;
}

void MaskEdit::create(Window &parent, const MaskEditSettings &s) {
    createWindow(parent, "EDIT", WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, s.bounds, s.align,
                 s.visible);
    SendMessageA(hwnd(), EM_LIMITTEXT, Length, 0);
    setText(s.text);
}

void MaskEdit::setText(const std::string &text) {
    std::string v = EmptyValue();
    int pos = 0;
    for (char c : text) {
        if (pos >= Length)
            break;
        int next = Put(v, pos, c, true);
        if (next >= 0)
            pos = next;
    }
    modified_ = false;
    show(v, 0, false);
}

bool MaskEdit::hasHole() const {
    return firstHole() < Length;
}

int MaskEdit::firstHole() const {
    for (int i = 0; i < Length; ++i)
        if (!IsFixed(i) && value_[i] == Blank)
            return i;
    return Length;
}

void MaskEdit::show(const std::string &value, int caret, bool byUser) {
    bool changed = value != value_ || WindowText(hwnd()) != value;
    value_ = value;
    if (byUser && changed)
        modified_ = true;
    if (changed)
        SetWindowTextA(hwnd(), value_.c_str());
    SendMessageA(hwnd(), EM_SETSEL, caret, caret);
}

int MaskEdit::caret() const {
    DWORD start = 0, end = 0;
    SendMessageA(hwnd(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    return static_cast<int>(start);
}

// The selected positions become holes in value_'s copy v; the caret goes to
// the selection's start. False when nothing is selected.
static bool ClearSelection(HWND hwnd, std::string &v, int &caret) {
    DWORD start = 0, end = 0;
    SendMessageA(hwnd, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    caret = static_cast<int>(start);
    if (start == end)
        return false;
    for (int i = static_cast<int>(start); i < static_cast<int>(end) && i < Length; ++i)
        if (!IsFixed(i))
            v[i] = MaskEdit::Blank;
    return true;
}

void MaskEdit::typeChar(char c) {
    if (onKeyPress) {
        onKeyPress(c);
        if (!c)
            return;
    }
    std::string v = value_;
    int pos = caret();
    // A digit replaces the selection; a colon only moves the caret.
    if (IsHexDigit(c))
        ClearSelection(hwnd(), v, pos);
    int next = Put(v, pos, c, false);
    if (next < 0) {
        MessageBeep(MB_OK);
        return;
    }
    show(v, next, true);
}

void MaskEdit::deleteBack() {
    std::string v = value_;
    int pos = 0;
    if (!ClearSelection(hwnd(), v, pos)) {
        do
            --pos;
        while (pos >= 0 && IsFixed(pos));
        if (pos < 0)
            return;
        v[pos] = Blank;
    }
    show(v, pos, true);
}

void MaskEdit::deleteForward() {
    std::string v = value_;
    int pos = 0;
    if (!ClearSelection(hwnd(), v, pos)) {
        pos = SkipFixed(pos);
        if (pos >= Length)
            return;
        v[pos] = Blank;
        // On to the next position, so that Delete held down clears a run.
        pos = SkipFixed(pos + 1);
    }
    show(v, pos, true);
}

void MaskEdit::clearSelected() {
    std::string v = value_;
    int pos = 0;
    if (ClearSelection(hwnd(), v, pos))
        show(v, pos, true);
}

void MaskEdit::paste() {
    std::string text;
    if (!IsClipboardFormatAvailable(CF_TEXT) || !OpenClipboard(hwnd()))
        return;
    if (HANDLE h = GetClipboardData(CF_TEXT)) {
        if (const char *p = static_cast<const char *>(GlobalLock(h))) {
            text = p;
            GlobalUnlock(h);
        }
    }
    CloseClipboard();
    std::string v = value_;
    int pos = 0;
    ClearSelection(hwnd(), v, pos);
    for (char c : text) {
        if (pos >= Length)
            break;
        int next = Put(v, pos, c, true);
        if (next >= 0)
            pos = next;
    }
    show(v, pos, true);
}

void MaskEdit::restore() {
    modified_ = false;
    show(focusValue_, 0, false);
}

void MaskEdit::checkLeaving() {
    HWND self = hwnd();
    HWND focus = GetFocus();
    // A field its page took out of view is not taken back: keys must not
    // reach a field the user cannot see.
    if (!modified_ || !hasHole() || !focus || focus == self ||
        GetAncestor(focus, GA_ROOT) != GetAncestor(self, GA_ROOT) || !IsWindowVisible(self))
        return;
    // Back into the field without taking its current value as the one
    // Escape restores.
    takingFocusBack_ = true;
    setFocus();
    SendMessageA(self, EM_SETSEL, firstHole(), firstHole());
    app().showException(std::string(InvalidMessage));
    if (Window::fromHwnd(self) != this)
        return;
    // A real box gave the focus to the form when it closed.
    setFocus();
    SendMessageA(self, EM_SETSEL, firstHole(), firstHole());
    takingFocusBack_ = false;
}

void MaskEdit::handleCommand(WORD code, WORD) {
    if (code == EN_CHANGE && onChange)
        onChange();
}

LRESULT MaskEdit::controlMessage(UINT msg, WPARAM wp, LPARAM lp, bool &handled) {
    switch (msg) {
    case WM_GETDLGCODE:
        // After a change Escape is the field's (it restores), not the form's.
        if (modified_ && lp) {
            const MSG *m = reinterpret_cast<const MSG *>(lp);
            if (m->message == WM_KEYDOWN && m->wParam == VK_ESCAPE) {
                handled = true;
                return defaultMessage(msg, wp, lp) | DLGC_WANTMESSAGE;
            }
        }
        break;
    case WM_KEYDOWN:
        if (wp == VK_ESCAPE && modified_) {
            handled = true;
            restore();
            return 0;
        }
        if (wp == VK_DELETE && GetKeyState(VK_SHIFT) >= 0) {
            handled = true;
            deleteForward();
            return 0;
        }
        break;
    case WM_CHAR: {
        handled = true;
        unsigned char c = static_cast<unsigned char>(wp);
        if (c == '\b')
            deleteBack();
        else if (c >= ' ')
            typeChar(static_cast<char>(c));
        else if (c != VK_ESCAPE)                // Escape types nothing
            return defaultMessage(msg, wp, lp); // Ctrl+C, X, V, Z: the messages below
        return 0;
    }
    case WM_CUT:
        handled = true;
        defaultMessage(WM_COPY, 0, 0);
        clearSelected();
        return 0;
    case WM_CLEAR:
        handled = true;
        clearSelected();
        return 0;
    case WM_PASTE:
        handled = true;
        paste();
        return 0;
    case WM_UNDO:
    case EM_UNDO:
        // The edit's undo knows nothing of the mask.
        handled = true;
        return 0;
    case WM_SETFOCUS:
        if (!takingFocusBack_)
            focusValue_ = value_;
        break;
    case WM_KILLFOCUS: {
        // Only a move within the form is checked: not a switch to another
        // program or window, nor the error box itself.
        HWND next = reinterpret_cast<HWND>(wp);
        if (modified_ && hasHole() && next &&
            GetAncestor(next, GA_ROOT) == GetAncestor(hwnd(), GA_ROOT))
            PostMessageA(hwnd(), CheckLeavingMessage(), 0, 0);
        break;
    }
    default:
        if (msg == CheckLeavingMessage()) {
            handled = true;
            checkLeaving();
            return 0;
        }
    }
    return Control::controlMessage(msg, wp, lp, handled);
}

} // namespace winui
