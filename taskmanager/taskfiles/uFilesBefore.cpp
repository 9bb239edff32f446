/*
 * Saves the files a save will rewrite before it writes anything, and restores them after a
 * failure. TakeFileBefore is called once per file before the first write and refuses a read-only
 * file or one that cannot be opened for exclusive writing. PutBack rewrites each existing file's
 * old bytes or deletes a file that was absent. It gathers every failure into one text instead of
 * stopping at the first.
 */
#include "taskmanager/taskfiles/uFilesBefore.h"

#include "winui/error.h"
#include "winui/handles.h"
#include "winui/system.h"
#include "winui/wholefile.h"

bool TakeFileBefore(const std::string &path, FileBefore &before, DWORD &code) {
    // Reset first, so a reused `before` never keeps another file's bytes. An absent path returns
    // true with existed false, so PutBack deletes whatever the save creates there.
    before = FileBefore{path, false, std::string()};
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return true;
    // Windows refuses to write over a read-only file; Wine, run as root,
    // does not.
    if (attributes & FILE_ATTRIBUTE_READONLY) {
        code = ERROR_ACCESS_DENIED;
        return false;
    }
    {
        // Share mode 0 fails while anyone holds the file open, as the later whole-file write
        // would. The handle closes at the end of the block, before the read opens the file again.
        winui::KernelHandle file(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                             FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file) {
            code = GetLastError();
            return false;
        }
    }
    before.bytes = winui::ReadWholeFile(path, FILE_SHARE_READ, winui::FileErrorWording::WithReason);
    before.existed = true;
    return true;
}

std::string PutBack(const std::vector<FileBefore> &files) {
    std::string failures;
    for (const FileBefore &f : files) {
        try {
            if (f.existed) {
                winui::WriteWholeFile(f.path, f.bytes, winui::FileErrorWording::WithReason);
            } else if (GetFileAttributesA(f.path.c_str()) != INVALID_FILE_ATTRIBUTES &&
                       !DeleteFileA(f.path.c_str())) {
                const DWORD code = GetLastError();
                throw winui::FileError("Cannot delete file \"" + f.path + "\". " +
                                       winui::SysErrorMessage(code));
            }
        } catch (const winui::FileError &e) {
            failures += (failures.empty() ? "" : "\n") + std::string(e.what());
        }
    }
    return failures;
}
