#include "uTaskLogFile.h"

#include "error.h"
#include "system.h"
#include "textfile.h"

#include <windows.h>

#include <algorithm>

namespace {

[[noreturn]] void Raise(const char *what, const std::string &path, DWORD code) {
    throw winui::Error(std::string(what) + " \"" + path + "\". " + winui::SysErrorMessage(code));
}

// The whole file; empty when there is none.
std::string ReadLog(const std::string &path) {
    // Writers are kept out while it is read, so no half-written text comes in.
    HANDLE f = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) {
        DWORD code = GetLastError();
        if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND)
            return std::string();
        Raise("Cannot open file", path, code);
    }
    std::string bytes;
    char buf[65536];
    DWORD got = 0;
    BOOL ok;
    while ((ok = ReadFile(f, buf, sizeof buf, &got, nullptr)) && got > 0)
        bytes.append(buf, got);
    DWORD code = GetLastError();
    CloseHandle(f);
    if (!ok)
        Raise("Cannot open file", path, code);
    return bytes;
}

bool WriteAll(HANDLE f, const std::string &bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1 << 20));
        DWORD put = 0;
        if (!WriteFile(f, bytes.data() + done, chunk, &put, nullptr) || put == 0)
            return false;
        done += put;
    }
    return FlushFileBuffers(f) != 0;
}

// Writes the bytes to a new file beside `path` and puts it in its place.
void ReplaceWhole(const std::string &path, const std::string &bytes) {
    const std::string folder = path.substr(0, path.find_last_of('\\') + 1);
    char temp[MAX_PATH];
    if (!GetTempFileNameA(folder.empty() ? "." : folder.c_str(), "log", 0, temp))
        Raise("Cannot create file", path, GetLastError());
    HANDLE f =
        CreateFileA(temp, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD code = 0;
    if (f == INVALID_HANDLE_VALUE) {
        code = GetLastError();
    } else {
        if (!WriteAll(f, bytes))
            code = GetLastError() ? GetLastError() : ERROR_WRITE_FAULT;
        CloseHandle(f);
        if (!code &&
            !MoveFileExA(temp, path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            code = GetLastError() ? GetLastError() : ERROR_ACCESS_DENIED;
    }
    if (code) {
        DeleteFileA(temp);
        Raise("Cannot create file", path, code);
    }
}

} // namespace

void AppendLogLines(const std::string &path, const std::vector<std::string> &lines) {
    // Replacing a file by a rename would pass over its read-only mark.
    DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
        Raise("Cannot create file", path, ERROR_ACCESS_DENIED);
    std::string text = winui::JoinRows(winui::SplitRows(ReadLog(path)));
    text += winui::JoinRows(lines);
    ReplaceWhole(path, text);
}
