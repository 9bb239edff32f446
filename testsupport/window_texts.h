// The texts a window shows, read from its live controls with the messages
// Windows itself uses, for the tests that hold the windows' texts against
// their tables: captions, menu items and tool bar buttons in order, tooltips,
// column and tab captions, list items, status bar panels, length limits,
// the buttons that show the default border.
#ifndef TESTSUPPORT_WINDOW_TEXTS_H
#define TESTSUPPORT_WINDOW_TEXTS_H

#include "winui/textconv.h"

#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

namespace winui_test {

// What a menu or a tool bar shows for a separator or a divider.
constexpr char Separator[] = "|";

// The window's text: a caption, a label's or a button's text, an edit's
// contents, a drop-down list's selected item.
inline std::string TextOf(HWND hwnd) {
    const int length = GetWindowTextLengthA(hwnd);
    std::string text(static_cast<size_t>(length) + 1, '\0');
    text.resize(static_cast<size_t>(GetWindowTextA(hwnd, &text[0], length + 1)));
    return text;
}

// lp: the captions so far.
inline BOOL CALLBACK AddIfDefaultBordered(HWND w, LPARAM lp) {
    char cls[16] = {};
    GetClassNameA(w, cls, sizeof cls);
    if (lstrcmpiA(cls, "Button") == 0 &&
        (GetWindowLongPtrA(w, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
        std::string &captions = *reinterpret_cast<std::string *>(lp);
        captions += (captions.empty() ? "" : ", ") + TextOf(w);
    }
    return TRUE;
}

// The captions of the push buttons inside the window that show the default
// border, joined by ", " ("" when none does).
inline std::string DefaultBorderedButtons(HWND window) {
    std::string captions;
    EnumChildWindows(window, AddIfDefaultBordered, reinterpret_cast<LPARAM>(&captions));
    return captions;
}

// The menu's items in order: each item's text (shortcut text included, if
// any), Separator for a separator.
inline std::vector<std::string> MenuTexts(HMENU menu) {
    std::vector<std::string> texts;
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        char text[256] = {};
        MENUITEMINFOA mii{};
        mii.cbSize = sizeof mii;
        mii.fMask = MIIM_FTYPE | MIIM_STRING;
        mii.dwTypeData = text;
        mii.cch = sizeof text;
        GetMenuItemInfoA(menu, static_cast<UINT>(i), TRUE, &mii);
        texts.push_back(mii.fType & MFT_SEPARATOR ? std::string(Separator) : text);
    }
    return texts;
}

// The tool bar's buttons in order: each button's caption, Separator for a
// divider.
inline std::vector<std::string> ToolBarTexts(HWND bar) {
    std::vector<std::string> texts;
    const int count = static_cast<int>(SendMessageA(bar, TB_BUTTONCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        TBBUTTON button{};
        SendMessageA(bar, TB_GETBUTTON, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&button));
        if (button.fsStyle & BTNS_SEP) {
            texts.push_back(Separator);
            continue;
        }
        char text[256] = {};
        TBBUTTONINFOA info{};
        info.cbSize = sizeof info;
        info.dwMask = TBIF_TEXT;
        info.pszText = text;
        info.cchText = sizeof text;
        SendMessageA(bar, TB_GETBUTTONINFOA, static_cast<WPARAM>(button.idCommand),
                     reinterpret_cast<LPARAM>(&info));
        texts.push_back(text);
    }
    return texts;
}

// The text the tool bar's tooltip gets for the button of this command id,
// asked as the tooltip asks: TTN_GETDISPINFO in its ANSI or its UTF-16 form.
inline std::string TooltipText(HWND bar, int id, bool wide = false) {
    HWND tip = reinterpret_cast<HWND>(SendMessageA(bar, TB_GETTOOLTIPS, 0, 0));
    if (!tip)
        return "<no tooltip>";
    if (!wide) {
        NMTTDISPINFOA di{};
        di.hdr.hwndFrom = tip;
        di.hdr.idFrom = static_cast<UINT_PTR>(id);
        di.hdr.code = TTN_GETDISPINFOA;
        SendMessageA(bar, WM_NOTIFY, di.hdr.idFrom, reinterpret_cast<LPARAM>(&di));
        return di.lpszText ? di.lpszText : di.szText;
    }
    NMTTDISPINFOW di{};
    di.hdr.hwndFrom = tip;
    di.hdr.idFrom = static_cast<UINT_PTR>(id);
    di.hdr.code = TTN_GETDISPINFOW;
    SendMessageW(bar, WM_NOTIFY, di.hdr.idFrom, reinterpret_cast<LPARAM>(&di));
    return winui::WideToAnsi(di.lpszText ? di.lpszText : di.szText);
}

// The tooltips of the tool bar's buttons in order, "" for a divider.
inline std::vector<std::string> ToolBarTooltips(HWND bar) {
    std::vector<std::string> tips;
    const int count = static_cast<int>(SendMessageA(bar, TB_BUTTONCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        TBBUTTON button{};
        SendMessageA(bar, TB_GETBUTTON, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&button));
        tips.push_back(button.fsStyle & BTNS_SEP ? std::string()
                                                 : TooltipText(bar, button.idCommand));
    }
    return tips;
}

// The list view's column captions in order.
inline std::vector<std::string> ColumnCaptions(HWND list) {
    std::vector<std::string> captions;
    for (int i = 0;; ++i) {
        char text[256] = {};
        LVCOLUMNA column{};
        column.mask = LVCF_TEXT;
        column.pszText = text;
        column.cchTextMax = sizeof text;
        if (!SendMessageA(list, LVM_GETCOLUMNA, static_cast<WPARAM>(i),
                          reinterpret_cast<LPARAM>(&column)))
            return captions;
        captions.push_back(text);
    }
}

// The tab control's tab captions in order.
inline std::vector<std::string> TabCaptions(HWND tabs) {
    std::vector<std::string> captions;
    const int count = static_cast<int>(SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        char text[256] = {};
        TCITEMA item{};
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = sizeof text;
        SendMessageA(tabs, TCM_GETITEMA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
        captions.push_back(text);
    }
    return captions;
}

// The combo box's items in order.
inline std::vector<std::string> ComboItems(HWND combo) {
    std::vector<std::string> items;
    const int count = static_cast<int>(SendMessageA(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        const LRESULT length = SendMessageA(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0);
        std::string item(static_cast<size_t>(length) + 1, '\0');
        SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(i),
                     reinterpret_cast<LPARAM>(&item[0]));
        item.resize(static_cast<size_t>(length));
        items.push_back(item);
    }
    return items;
}

// The status bar's panel texts in order.
inline std::vector<std::string> PanelTexts(HWND bar) {
    std::vector<std::string> texts;
    const int count = static_cast<int>(SendMessageA(bar, SB_GETPARTS, 0, 0));
    for (int i = 0; i < count; ++i) {
        const LRESULT length =
            LOWORD(SendMessageA(bar, SB_GETTEXTLENGTHA, static_cast<WPARAM>(i), 0));
        std::string text(static_cast<size_t>(length) + 1, '\0');
        SendMessageA(bar, SB_GETTEXTA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&text[0]));
        text.resize(static_cast<size_t>(length));
        texts.push_back(text);
    }
    return texts;
}

// The most characters the edit control takes.
inline UINT TextLimit(HWND edit) {
    return static_cast<UINT>(SendMessageA(edit, EM_GETLIMITTEXT, 0, 0));
}

// An edit with no limit of its own takes at least what an edit takes before
// any limit is set (30,000 characters under Wine, 32,767 under Windows).
constexpr UINT UnlimitedText = 30000;

// Whether the label stands beside the field: in the same parent, left of it,
// on the same line.
inline bool Beside(HWND label, HWND field) {
    RECT l{}, f{};
    GetWindowRect(label, &l);
    GetWindowRect(field, &f);
    return GetParent(label) == GetParent(field) && l.right <= f.left && l.top < f.bottom &&
           l.bottom > f.top;
}

} // namespace winui_test

#endif
