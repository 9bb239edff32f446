#include "uFrameTaskLog.h"

void TFrameTaskLog::create(winui::TabSheet &page) {
    winui::PanelSettings s;
    s.align = winui::Align::Client;
    winui::Panel::create(page, s);
}
