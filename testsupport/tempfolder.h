// Test helpers: a fresh folder under the temporary folder, removed with
// everything in it afterwards, and whole-file reads and writes.
#ifndef TESTSUPPORT_TEMPFOLDER_H
#define TESTSUPPORT_TEMPFOLDER_H

#include "winui/folders.h"

#include <string>

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder &) = delete;
    TempFolder &operator=(const TempFolder &) = delete;

    // Without a trailing backslash.
    const std::string &path() const { return path_; }

private:
    std::string path_;
};

// Removes the folder with everything in it, read-only files too.
void RemoveTree(const std::string &path);
bool FileExists(const std::string &path);
using winui::FolderExists;
void MakeFolder(const std::string &path);
void WriteBytes(const std::string &path, const std::string &bytes);
// The whole file; "<missing>" when it cannot be read.
std::string ReadBytes(const std::string &path);

#endif
