// Text in the ANSI code page, which the layer uses, as UTF-16 for the few
// interfaces that take only that.
#ifndef WINUI_WIDETEXT_H
#define WINUI_WIDETEXT_H

#include <string>

namespace winui {

std::wstring WideFromAnsi(const std::string &text);

} // namespace winui

#endif
