// The main window's start and stop of a row's run, through the row's frame.
#include "uMain.h"
