// The files one save rewrites, as they were before it: a save that fails part
// way puts them back, so that they never hold half of it.
#ifndef TASKMANAGER_TASKFILES_UFILESBEFORE_H
#define TASKMANAGER_TASKFILES_UFILESBEFORE_H

#include <windows.h>

#include <string>
#include <vector>

// One file as it was: its bytes, or that it was not there.
struct FileBefore {
    std::string path;
    bool existed = false;
    std::string bytes;
};

// Takes the file as it is now. An existing file is first opened for writing
// as a whole-file write opens it (no one else may hold it open), so that a
// file that cannot be rewritten (a running command interpreter holds it, it
// is read-only) is found before the save writes anything: false then, with
// the system's error in `code`. Throws the read's FileError when the file
// can be opened but not read.
bool TakeFileBefore(const std::string &path, FileBefore &before, DWORD &code);

// Puts each file back as it was, deleting one that was not there. Returns
// the errors of the files that could not be put back, one line each,
// empty when every file is as it was.
std::string PutBack(const std::vector<FileBefore> &files);

#endif
