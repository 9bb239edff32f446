#include "winui/memo.h"

#include "winui/focus.h"
#include "winui/textfile.h"
#include "winui/wholefile.h"

namespace winui {

void Memo::create(Window &parent, const MemoSettings &s) {
    DWORD style = WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;
    if (!s.wordWrap)
        style |= ES_AUTOHSCROLL;
    if (s.readOnly)
        style |= ES_READONLY;
    if (s.verticalScrollBar)
        style |= WS_VSCROLL;
    createWindow(parent, "EDIT", style, WS_EX_CLIENTEDGE, s.bounds, s.align, s.visible);
    // 0 lifts the edit's own limit of some 30,000 characters.
    SendMessageA(hwnd(), EM_LIMITTEXT, static_cast<WPARAM>(s.maxLength > 0 ? s.maxLength : 0), 0);
    textColor_ = s.textColor;
    backgroundSysColor_ = s.backgroundSysColor;
    placeholder_ = s.placeholder;
}

bool Memo::holdsPlaceholder() const {
    return !placeholder_.empty() && text() == placeholder_;
}

std::string Memo::text() const {
    int n = GetWindowTextLengthA(hwnd());
    std::string text(static_cast<size_t>(n) + 1, '\0');
    int got = GetWindowTextA(hwnd(), &text[0], n + 1);
    text.resize(static_cast<size_t>(got));
    return text;
}

void Memo::setText(const std::string &text) {
    if (!SendMessageA(hwnd(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str())))
        throw Error("Text exceeds memo capacity");
    // A multi-line edit sends no EN_CHANGE for WM_SETTEXT: send it as the
    // edit does for a user's change.
    SendMessageA(GetParent(hwnd()), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd()), EN_CHANGE),
                 reinterpret_cast<LPARAM>(hwnd()));
}

void Memo::clear() {
    setText(std::string());
}

std::vector<std::string> Memo::lines() const {
    std::vector<std::string> rows;
    int n = static_cast<int>(SendMessageA(hwnd(), EM_GETLINECOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        LRESULT start = SendMessageA(hwnd(), EM_LINEINDEX, i, 0);
        LRESULT len = SendMessageA(hwnd(), EM_LINELENGTH, start, 0);
        std::string row(static_cast<size_t>(len) + 2, '\0');
        *reinterpret_cast<WORD *>(&row[0]) = static_cast<WORD>(row.size());
        LRESULT got = SendMessageA(hwnd(), EM_GETLINE, i, reinterpret_cast<LPARAM>(&row[0]));
        row.resize(static_cast<size_t>(got));
        rows.push_back(row);
    }
    // An empty memo still reports one line.
    if (rows.size() == 1 && rows[0].empty() && GetWindowTextLengthA(hwnd()) == 0)
        rows.clear();
    return rows;
}

namespace {

// The text a memo loads from the file: up to its first NUL, which ends the
// text the edit takes, every line break as CR LF.
std::string LoadedText(const std::string &path) {
    std::string text =
        ReadWholeFile(path, FILE_SHARE_READ | FILE_SHARE_WRITE, FileErrorWording::Plain);
    const size_t nul = text.find('\0');
    if (nul != std::string::npos)
        text.resize(nul);
    return AdjustLineBreaks(text);
}

} // namespace

void Memo::loadFromFile(const std::string &path) {
    setText(LoadedText(path));
}

void Memo::copyFile(const std::string &source, const std::string &target) const {
    const std::string text = LoadedText(source);
    // The edit counts its limit in characters of its own (UTF-16).
    const int characters = text.empty()
                               ? 0
                               : MultiByteToWideChar(CP_ACP, 0, text.data(),
                                                     static_cast<int>(text.size()), nullptr, 0);
    const auto limit = static_cast<size_t>(SendMessageA(hwnd(), EM_GETLIMITTEXT, 0, 0));
    if (static_cast<size_t>(characters) > limit)
        throw Error("Text exceeds memo capacity");
    WriteWholeFile(target, text, FileErrorWording::Plain);
}

void Memo::saveToFile(const std::string &path) const {
    WriteWholeFile(path, text(), FileErrorWording::Plain);
}

void Memo::handleCommand(WORD code, WORD) {
    if (code == EN_CHANGE && onChange)
        onChange();
}

LRESULT Memo::controlMessage(UINT msg, WPARAM wp, LPARAM lp, bool &handled) {
    if (msg == WM_GETDLGCODE && lp) {
        // The key filter's answer (Enter), else the edit's own.
        bool filtered = false;
        LRESULT code = Control::controlMessage(msg, wp, lp, filtered);
        if (!filtered)
            code = defaultMessage(msg, wp, lp);
        handled = true;
        return LeaveTabAndEscapeToForm(code, lp);
    }
    if (msg == WM_SETFOCUS && holdsPlaceholder()) {
        handled = true;
        const LRESULT result = defaultMessage(msg, wp, lp);
        SendMessageA(hwnd(), EM_SETSEL, 0, -1);
        return result;
    }
    // A click that brings the focus would put the caret inside the
    // placeholder: the focus comes, selecting it, and the click goes no further.
    if (msg == WM_LBUTTONDOWN && !focused() && holdsPlaceholder()) {
        handled = true;
        SetFocus(hwnd());
        return 0;
    }
    return Control::controlMessage(msg, wp, lp, handled);
}

HBRUSH Memo::handleCtlColor(HDC dc) {
    if (textColor_ == CLR_INVALID && backgroundSysColor_ == COLOR_WINDOW)
        return nullptr;
    if (textColor_ != CLR_INVALID)
        SetTextColor(dc, textColor_);
    SetBkColor(dc, GetSysColor(backgroundSysColor_));
    return GetSysColorBrush(backgroundSysColor_);
}

} // namespace winui
