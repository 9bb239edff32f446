/*
 * Reads and writes whole files through the Windows file API, turning each failure into a
 * TaskFileError that names the path and gives the system's text for the error code;
 * SysErrorMessage also serves alone.
 */
#include "uFileText.h"

#include "uTaskErrors.h"

std::string SysErrorMessage(DWORD code) {
    char *text = nullptr;
    DWORD n = FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                 FORMAT_MESSAGE_IGNORE_INSERTS,
                             nullptr, code, 0, reinterpret_cast<char *>(&text), 0, nullptr);
    // If FormatMessageA has no text for the code, n is 0 and the message becomes, for example,
    // "System error 1234".
    std::string s = n ? std::string(text, n) : "System error " + std::to_string(code);
    if (text)
        LocalFree(text);
    // Trailing line breaks, blanks and periods are trimmed, so Raise's text ends without a doubled
    // period.
    while (!s.empty() && (static_cast<unsigned char>(s.back()) <= ' ' || s.back() == '.'))
        s.pop_back();
    return s;
}

namespace {

[[noreturn]] void Raise(const char *what, const std::string &path, DWORD error) {
    throw TaskFileError(std::string(what) + " \"" + path + "\". " + SysErrorMessage(error));
}

} // namespace

std::string ReadWholeFile(const std::string &path) {
    HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        Raise("Cannot open file", path, GetLastError());
    std::string data;
    char buffer[65536];
    DWORD got = 0;
    BOOL ok;
    // The loop ends when ReadFile fails or reads 0 bytes at the end of the file.
    while ((ok = ReadFile(h, buffer, sizeof buffer, &got, nullptr)) && got > 0)
        data.append(buffer, got);
    // The error code is taken before CloseHandle, which may change the last error.
    DWORD error = GetLastError();
    CloseHandle(h);
    if (!ok)
        Raise("Cannot open file", path, error);
    return data;
}

void WriteWholeFile(const std::string &path, const std::string &data) {
    // CREATE_ALWAYS empties an existing file, and share mode 0 locks others out while it is
    // written.
    HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        Raise("Cannot create file", path, GetLastError());
    DWORD written = 0;
    BOOL ok = WriteFile(h, data.data(), static_cast<DWORD>(data.size()), &written, nullptr);
    DWORD error = GetLastError();
    CloseHandle(h);
    // A partial write also counts as failure.
    if (!ok || written != data.size())
        Raise("Cannot write file", path, error);
}
