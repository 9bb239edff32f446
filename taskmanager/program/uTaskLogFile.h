// A task's log file, Log\<ID>.txt: 8-bit text, every line ended by CR LF,
// its runs in the order they ended.
#ifndef KESTROVANE_UTASKLOGFILE_H
#define KESTROVANE_UTASKLOGFILE_H

#include <string>
#include <vector>

// Adds the lines after the file's bytes, which stay as they are (a missing
// file starts empty; a last line without its end gets CR LF), and writes
// the file back whole. The new text goes to a temporary file in the
// log's folder first, which then takes the log's place, so that a failure
// while writing leaves the old log whole. Raises TaskFileError
// "Cannot open file "<path>". <reason>" when the log cannot be read and
// "Cannot create file "<path>". <reason>" when it cannot be written.
void AppendLogLines(const std::string &path, const std::vector<std::string> &lines);

#endif
