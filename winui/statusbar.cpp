/*
 * Builds a row of panels with fixed pixel widths along the bottom of the parent, and reads and
 * writes each panel's text by index. The widths kept from create() set the panel count, and each
 * text access checks the index against it before any message reaches the bar.
 */
#include "winui/statusbar.h"

#include <commctrl.h>

namespace winui {

void StatusBar::create(Window &parent, const StatusBarSettings &s) {
    widths_ = s.panelWidths;
    // The parent's alignment places the bar, not the bar itself.
    DWORD style = CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER;
    if (s.sizeGrip)
        style |= SBARS_SIZEGRIP;
    createWindow(parent, STATUSCLASSNAMEA, style, 0, {0, 0, 0, s.height}, Align::Bottom, s.visible);
    // Right edges: each panel as wide as asked.
    std::vector<int> edges;
    // The bar takes each panel's right edge, not its width, so the widths are summed as they go:
    // widths 200 and 100 give edges 200 and 300.
    int right = 0;
    for (int w : widths_) {
        right += w;
        edges.push_back(right);
    }
    SendMessageA(hwnd(), SB_SETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data()));
}

void StatusBar::checkPanel(int panel) const {
    if (panel < 0 || panel >= panelCount())
        throw Error("List index out of bounds (" + std::to_string(panel) + ")");
}

std::string StatusBar::panelText(int panel) const {
    checkPanel(panel);
    // The low word holds the text's length; the high word carries the panel's drawing type. The
    // buffer gets one more char for the closing NUL, which is then cut off.
    LRESULT n = LOWORD(SendMessageA(hwnd(), SB_GETTEXTLENGTHA, static_cast<WPARAM>(panel), 0));
    std::string text(static_cast<size_t>(n) + 1, '\0');
    SendMessageA(hwnd(), SB_GETTEXTA, static_cast<WPARAM>(panel),
                 reinterpret_cast<LPARAM>(&text[0]));
    text.resize(static_cast<size_t>(n));
    return text;
}

void StatusBar::setPanelText(int panel, const std::string &text) {
    checkPanel(panel);
    SendMessageA(hwnd(), SB_SETTEXTA, static_cast<WPARAM>(panel),
                 reinterpret_cast<LPARAM>(text.c_str()));
}

} // namespace winui
