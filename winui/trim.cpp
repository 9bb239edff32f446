/*
 * Returns a copy of the text with every byte up to the space, blanks and control characters,
 * dropped from both ends.
 */
#include "winui/trim.h"

namespace winui {

std::string Trim(const std::string &text) {
    size_t b = 0;
    size_t e = text.size();
    // The cast keeps 8-bit letters, which are negative as plain char, from being taken for control
    // characters.
    while (b < e && static_cast<unsigned char>(text[b]) <= ' ')
        ++b;
    while (e > b && static_cast<unsigned char>(text[e - 1]) <= ' ')
        --e;
    return text.substr(b, e - b);
}

} // namespace winui
