/*
 * Holds the one definition of the shared work folder path.
 */
#include "dictmanager/Uglobal.h"

std::string WorkDir;
