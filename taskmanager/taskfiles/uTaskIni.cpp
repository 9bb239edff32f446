/*
 * Reads and writes single ini values through the Windows profile calls. A write fails with
 * TaskFileError when the file is read-only or the call fails.
 */
#include "taskmanager/taskfiles/uTaskIni.h"

#include "taskmanager/taskfiles/uTaskErrors.h"

#include <windows.h>

std::string IniReadString(const std::string &path, const char *section, const char *key,
                          const std::string &defaultValue) {
    // The buffer has one char beyond IniValueMax for the terminating zero, so a longer value comes
    // back cut to 2047 characters.
    char buffer[IniValueMax + 1];
    DWORD n = GetPrivateProfileStringA(section, key, defaultValue.c_str(), buffer, sizeof buffer,
                                       path.c_str());
    // n counts the characters copied without the terminator, so a value that holds zeros is not
    // cut short.
    return std::string(buffer, n);
}

void IniWriteString(const std::string &path, const char *section, const char *key,
                    const std::string &value) {
    // Wine's profile API writes over a read-only file, Windows' refuses.
    DWORD attributes = GetFileAttributesA(path.c_str());
    // A file that does not exist yet has INVALID_FILE_ATTRIBUTES, so the write goes ahead and may
    // create it.
    if ((attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) ||
        !WritePrivateProfileStringA(section, key, value.c_str(), path.c_str()))
        throw TaskFileError("Unable to write to " + path);
}
