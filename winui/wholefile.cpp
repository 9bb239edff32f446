/*
 * Builds FileError texts for the open, create and write steps, and reads or writes a whole file
 * through one handle held for the length of the call. ReadWholeFile reports both a failed open and
 * a failed read as the Open step. WriteWholeFile reports a failed create as Create and a failed or
 * short write as Write. FileStepError then words the step as the caller chose.
 */
#include "winui/wholefile.h"

#include "winui/handles.h"
#include "winui/system.h"

namespace winui {

FileError FileStepError(FileStep step, const std::string &path, DWORD code,
                        FileErrorWording wording) {
    // Plain wording has two texts only: Open reads "Cannot open file", while Create and Write both
    // read "Cannot create file", with the path unquoted and no reason.
    if (wording == FileErrorWording::Plain)
        return FileError((step == FileStep::Open ? "Cannot open file " : "Cannot create file ") +
                         path);
    const char *what = step == FileStep::Open     ? "Cannot open file"
                       : step == FileStep::Create ? "Cannot create file"
                                                  : "Cannot write file";
    return FileError(std::string(what) + " \"" + path + "\". " + SysErrorMessage(code));
}

std::string ReadWholeFile(const std::string &path, DWORD share, FileErrorWording wording) {
    KernelHandle file(CreateFileA(path.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        throw FileStepError(FileStep::Open, path, GetLastError(), wording);
    std::string bytes;
    char buffer[65536];
    DWORD got = 0;
    BOOL ok;
    // Reads 64 KiB at a time until ReadFile succeeds with 0 bytes, the end of the file: a
    // 150000-byte file takes reads of 65536, 65536 and 18928 bytes, then one of 0.
    while ((ok = ReadFile(file.Get(), buffer, sizeof buffer, &got, nullptr)) && got > 0)
        bytes.append(buffer, got);
    // ok is false only when ReadFile itself failed; that error is worded as the Open step.
    if (!ok)
        throw FileStepError(FileStep::Open, path, GetLastError(), wording);
    return bytes;
}

void WriteWholeFile(const std::string &path, const std::string &bytes, FileErrorWording wording) {
    // CREATE_ALWAYS empties an existing file, and share 0 keeps others out while the handle is
    // open.
    KernelHandle file(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        throw FileStepError(FileStep::Create, path, GetLastError(), wording);
    DWORD put = 0;
    // A write that succeeds but puts fewer bytes than asked counts as failed too.
    if (!WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &put, nullptr) ||
        put != bytes.size())
        throw FileStepError(FileStep::Write, path, GetLastError(), wording);
}

} // namespace winui
