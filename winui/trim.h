// Trimming of text, portable (no Windows headers): the task record's code is
// built and tested natively too.
#ifndef WINUI_TRIM_H
#define WINUI_TRIM_H

#include <string>

namespace winui {

// Removes leading and trailing blanks and control characters.
std::string Trim(const std::string &text);

} // namespace winui

#endif
