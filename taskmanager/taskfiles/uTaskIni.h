// The task file through the Windows profile API: section and key names match
// without regard to case, a read returns at most 2047 characters without the
// blanks and the one pair of quotation marks around the value, a write
// replaces the key in place or adds it at the end of its section.
#ifndef TASKMANAGER_TASKFILES_UTASKINI_H
#define TASKMANAGER_TASKFILES_UTASKINI_H

#include <string>

std::string IniReadString(const std::string &path, const char *section, const char *key,
                          const std::string &defaultValue);

// Throws TaskFileError "Unable to write to <path>" when the key cannot be written.
void IniWriteString(const std::string &path, const char *section, const char *key,
                    const std::string &value);

// The longest value a read returns.
constexpr size_t IniValueMax = 2047;

#endif
