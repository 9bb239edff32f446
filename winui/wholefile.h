// Whole files read and written in one go. Their errors are FileError, worded
// as the caller's class library words them.
#ifndef WINUI_WHOLEFILE_H
#define WINUI_WHOLEFILE_H

#include "winui/error.h"

#include <windows.h>

#include <string>

namespace winui {

// The step on a file that failed.
enum class FileStep { Open, Create, Write };

// How a file error reads.
enum class FileErrorWording {
    // The string lists' texts: "Cannot open file <path>" when the file
    // cannot be opened or read, "Cannot create file <path>" when it cannot
    // be created or written.
    Plain,
    // The file streams' texts, the path quoted and the system's reason
    // after it: "Cannot open file "<path>". <reason>", "Cannot create file
    // "<path>". <reason>", and "Cannot write file "<path>". <reason>" when a
    // created file cannot be written.
    WithReason,
};

// The error of a step that failed on the file with the system's error code.
FileError FileStepError(FileStep step, const std::string &path, DWORD code,
                        FileErrorWording wording);

// The file's bytes; `share` is what others may do with the file meanwhile
// (FILE_SHARE_READ, ...).
std::string ReadWholeFile(const std::string &path, DWORD share, FileErrorWording wording);

// Creates or empties the file and writes the bytes as its whole content; no
// one else may open it meanwhile.
void WriteWholeFile(const std::string &path, const std::string &bytes, FileErrorWording wording);

} // namespace winui

#endif
