// The colour of the run banners, the lines that open and close each run: the
// run pane writes them in it and the Log View colours them again when it
// shows the log.
#ifndef KESTROVANE_URUNBANNER_H
#define KESTROVANE_URUNBANNER_H

#include <windows.h>

constexpr COLORREF BannerColor = RGB(0, 0, 255);

#endif
