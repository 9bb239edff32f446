#include "uSplash.h"

void ShowSplash() {}
