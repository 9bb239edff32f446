// Drawing a window at once. The system draws a window only once its thread's
// message queue is empty: work that keeps the queue full (a burst of posted
// calls) draws now and then itself, so that the window does not stay blank
// until the work ends.
#ifndef WINUI_DRAW_NOW_H
#define WINUI_DRAW_NOW_H

#include "winui/window.h"

namespace winui {

// Draws what waits to be drawn in the top-level window that holds `window`,
// and in every window inside it.
void DrawTopLevelNow(const Window &window);

} // namespace winui

#endif
