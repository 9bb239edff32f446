/*
 * Paints at once whatever is already invalid in the window's root ancestor and all its
 * descendants.
 */
#include "winui/draw_now.h"

namespace winui {

void DrawTopLevelNow(const Window &window) {
    RedrawWindow(GetAncestor(window.hwnd(), GA_ROOT), nullptr, nullptr,
                 RDW_UPDATENOW | RDW_ALLCHILDREN);
}

} // namespace winui
