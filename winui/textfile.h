// Text as the forms' string lists hold it: rows split at CR LF, a lone CR or
// a lone LF, the text ending at its first NUL; written back with CR LF after
// every row.
#ifndef WINUI_TEXTFILE_H
#define WINUI_TEXTFILE_H

#include <string>
#include <vector>

namespace winui {

std::vector<std::string> SplitRows(const std::string &text);
// Every row followed by CR LF.
std::string JoinRows(const std::vector<std::string> &rows);
// Every line break (CR LF, lone CR, lone LF) as CR LF; the text cut at NUL.
std::string AdjustLineBreaks(const std::string &text);

} // namespace winui

#endif
