// File stamps: the files a load opened with their modification times, and the
// names the load was given, so that an unchanged load need not be read again.
#include "dictlib/dictalloc.h"
#include "dictlib/dictint.h"

#include <string.h>

FileStamps file_stamps = {NULL, NULL, NULL, NULL};
// A file whose stamp could not be recorded must count as changed, or a
// later check would vouch for a file it never looked at.
static int stamp_lost = 0;

static char *heap_copy(const char *text) {
    size_t size = strlen(text) + 1;
    char *copy = (char *)dict_malloc(size);
    if (copy)
        memcpy(copy, text, size);
    return copy;
}

void filestamp_clear(void) {
    dict_free(file_stamps.folder);
    dict_free(file_stamps.file);
    file_stamps.folder = NULL;
    file_stamps.file = NULL;
    FileStamp *stamp = file_stamps.first;
    while (stamp) {
        FileStamp *next = stamp->next;
        dict_free(stamp->name);
        dict_free(stamp);
        stamp = next;
    }
    file_stamps.first = NULL;
    file_stamps.last = NULL;
    stamp_lost = 0;
}

void filestamp_remember(const char *folder, const char *file) {
    dict_free(file_stamps.folder);
    dict_free(file_stamps.file);
    file_stamps.folder = heap_copy(folder ? folder : "");
    file_stamps.file = heap_copy(file ? file : "");
}

void filestamp_add(const char *path, const struct stat *status) {
    FileStamp *stamp = (FileStamp *)dict_calloc(1, sizeof(FileStamp));
    if (!stamp) {
        stamp_lost = 1;
        return;
    }
    stamp->name = heap_copy(path);
    stamp->mtime = (long long)status->st_mtime;
    if (file_stamps.last)
        file_stamps.last->next = stamp;
    else
        file_stamps.first = stamp;
    file_stamps.last = stamp;
}

int filestamp_check(const char *folder, const char *file) {
    if (!file_stamps.folder || !file_stamps.file)
        return 0;
    if (strcmp(folder ? folder : "", file_stamps.folder) != 0 ||
        strcmp(file ? file : "", file_stamps.file) != 0)
        return 0;
    if (!file_stamps.first || stamp_lost)
        return 0;
    for (const FileStamp *stamp = file_stamps.first; stamp; stamp = stamp->next) {
        struct stat status;
        if (!stamp->name || stat(stamp->name, &status) != 0)
            return 0;
        if ((long long)status.st_mtime != stamp->mtime)
            return 0;
    }
    return 1;
}
