/*
 * Reads facts of the running process through Win32: its module path and folder, the user's name,
 * and the system's text for an error code. Failures show up in the returned string, empty or a
 * fallback text, instead of an exception.
 */
#include "winui/system.h"

#include <windows.h>

#include <lmcons.h>

namespace winui {

std::string ProgramPath() {
    // A path longer than the buffer comes back cut: try a larger one.
    std::string path(MAX_PATH, '\0');
    for (;;) {
        DWORD n = GetModuleFileNameA(nullptr, &path[0], static_cast<DWORD>(path.size()));
        // A result equal to the buffer size means the path was cut, so the buffer doubles (260,
        // 520, 1040, ...) until the path fits.
        if (n < path.size()) {
            path.resize(n);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

std::string ProgramFolder() {
    std::string path = ProgramPath();
    // Without any separator, npos plus 1 wraps to 0 and the folder comes back empty.
    return path.substr(0, path.find_last_of("\\/") + 1);
}

std::string WindowsUserName() {
    char name[UNLEN + 1];
    DWORD size = sizeof name;
    if (!GetUserNameA(name, &size) || size == 0)
        return std::string();
    return std::string(name, size - 1); // size counts the closing NUL
}

std::string SysErrorMessage(DWORD code) {
    char *text = nullptr;
    DWORD n = FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                 FORMAT_MESSAGE_IGNORE_INSERTS,
                             nullptr, code, 0, reinterpret_cast<char *>(&text), 0, nullptr);
    std::string s = n ? std::string(text, n) : "System error " + std::to_string(code);
    if (text)
        LocalFree(text);
    // Trailing CR LF, blanks and full stops are stripped, so "Access is denied.\r\n" becomes
    // "Access is denied".
    while (!s.empty() && (static_cast<unsigned char>(s.back()) <= ' ' || s.back() == '.'))
        s.pop_back();
    return s;
}

} // namespace winui
