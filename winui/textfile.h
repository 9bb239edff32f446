// Text as the forms' string lists hold it: rows split at CR LF, a lone CR or
// a lone LF, the text ending at its first NUL; written back with CR LF after
// every row. File errors raise winui::Error with the class library's texts.
#ifndef WINUI_TEXTFILE_H
#define WINUI_TEXTFILE_H

#include "error.h"

#include <string>
#include <vector>

namespace winui {

std::vector<std::string> SplitRows(const std::string &text);
// Every row followed by CR LF.
std::string JoinRows(const std::vector<std::string> &rows);
// Every line break (CR LF, lone CR, lone LF) as CR LF; the text cut at NUL.
std::string AdjustLineBreaks(const std::string &text);

// Whole file as bytes; "Cannot open file <path>" when it cannot be read.
std::string ReadTextFile(const std::string &path);
// Replaces the file; "Cannot create file <path>" when it cannot be written.
void WriteTextFile(const std::string &path, const std::string &bytes);

} // namespace winui

#endif
