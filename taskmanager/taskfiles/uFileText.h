// Whole files read and written with the class library's messages, which
// name the file in double quotes and add the system's reason:
// "Cannot open file "<path>". <reason>", "Cannot create file "<path>". ...".
#ifndef TASKMANAGER_TASKFILES_UFILETEXT_H
#define TASKMANAGER_TASKFILES_UFILETEXT_H

#include <windows.h>

#include <string>

// The system's text for an error code, without its line break and final
// full stop; "System error <code>" when the system has none.
std::string SysErrorMessage(DWORD code);

// The file's bytes. Raises TaskFileError "Cannot open file ..." when it
// cannot be opened or read.
std::string ReadWholeFile(const std::string &path);

// Creates or empties the file and writes data as its whole content. Raises
// TaskFileError "Cannot create file ..." when it cannot be created and
// "Cannot write file ..." when the write fails.
void WriteWholeFile(const std::string &path, const std::string &data);

#endif
