#include "Uglobal.h"

std::string WorkDir;
