// The main window's start and stop of a row's run, through the row's frame.
#include "uMain.h"

// Until the run frame runs tasks, a start only marks the row running and a
// stop marks it idle.
void TfrmMain::StartTask(winui::ListItem row) {
    row.setImageIndex(1);
}

void TfrmMain::StopTask(winui::ListItem row) {
    row.setImageIndex(0);
}
