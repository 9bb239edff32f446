#include "taskmanager/program/uTaskLogFile.h"
#include "winui/system.h"

#include "winui/handles.h"
#include "winui/textfile.h"
#include "winui/wholefile.h"

#include <windows.h>

#include <algorithm>

namespace {

[[noreturn]] void CannotCreate(const std::string &path, DWORD code) {
    throw winui::FileStepError(winui::FileStep::Create, path, code,
                               winui::FileErrorWording::WithReason);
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
        CannotCreate(path, GetLastError());
    winui::KernelHandle f(CreateFileA(temp, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD code = 0;
    if (!f) {
        code = GetLastError();
    } else {
        if (!WriteAll(f.Get(), bytes))
            code = GetLastError() ? GetLastError() : ERROR_WRITE_FAULT;
        f.Reset();
        if (!code &&
            !MoveFileExA(temp, path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            code = GetLastError() ? GetLastError() : ERROR_ACCESS_DENIED;
    }
    if (code) {
        DeleteFileA(temp);
        CannotCreate(path, code);
    }
}

} // namespace

void AppendLogLines(const std::string &path, const std::vector<std::string> &lines) {
    // A missing log (or Log folder) has no lines yet.
    const DWORD attributes = GetFileAttributesA(path.c_str());
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    // Replacing a file by a rename would pass over its read-only mark.
    if (exists && (attributes & FILE_ATTRIBUTE_READONLY))
        CannotCreate(path, ERROR_ACCESS_DENIED);
    // The old bytes stay as they are, zero bytes and odd line ends too; only
    // a last line without its end gets one, so that the new lines start
    // lines of their own.
    std::string text =
        exists ? winui::ReadWholeFile(path, FILE_SHARE_READ, winui::FileErrorWording::WithReason)
               : "";
    if (!text.empty() && text.back() != '\n' && text.back() != '\r')
        text += "\r\n";
    text += winui::JoinRows(lines);
    ReplaceWhole(path, text);
}
