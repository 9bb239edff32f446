// libFuzzer target: dict_init over arbitrary file contents. The input is cut
// at each "\n====\n" into up to four files d0 (the top file) to d3, so that
// $INCLUDE lines can reach one another.
#include "dictlib/dictint.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <string>

static const char separator[] = "\n====\n";
static const int max_files = 4;
// Includes read a file once per line that names it, so a few files full of
// $INCLUDE lines would read for ages; such inputs say nothing new.
static const int max_includes = 12;

static char folder_name[64] = "";

static void remove_scratch_folder() {
    for (int i = 0; i < max_files; i++)
        remove((std::string(folder_name) + "/d" + std::to_string(i)).c_str());
    rmdir(folder_name);
}

static const char *scratch_folder() {
    if (!folder_name[0]) {
        strcpy(folder_name, "/tmp/dict_fuzz.XXXXXX");
        if (!mkdtemp(folder_name))
            abort();
        atexit(remove_scratch_folder);
    }
    return folder_name;
}

static int count_includes(const char *data, size_t size) {
    int count = 0;
    for (size_t i = 0; i + 7 <= size; i++) {
        if (strncasecmp(data + i, "include", 7) == 0)
            count++;
    }
    return count;
}

static void write_file(const std::string &path, const char *data, size_t size) {
    FILE *fp = fopen(path.c_str(), "wb");
    if (!fp)
        abort();
    if (size && fwrite(data, 1, size, fp) != size)
        abort();
    fclose(fp);
}

static void check_answer(int result) {
    size_t length = strlen(dict_lasterror());
    if (result != 0 && result != -1)
        abort();
    if (length > 1023)
        abort();
    if (result == -1 && length == 0)
        abort(); // every failure of a load says why
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size) {
    const char *data = (const char *)bytes;
    if (count_includes(data, size) > max_includes)
        return 0;
    const std::string folder = scratch_folder();
    const std::string input(data, size);
    size_t start = 0;
    for (int i = 0; i < max_files; i++) {
        size_t end = input.size();
        if (start > end) {
            start = end; // fewer pieces than files: the rest are empty
        } else if (i < max_files - 1) {
            size_t found = input.find(separator, start);
            if (found != std::string::npos)
                end = found;
        }
        write_file(folder + "/d" + std::to_string(i), input.data() + start, end - start);
        start = end + strlen(separator);
    }

    dict_clear();
    dict_seterror("%s", "");
    int first = dict_init(folder.c_str(), "d0");
    check_answer(first);
    // Asked again at once, the library answers the same.
    int second = dict_init(folder.c_str(), "d0");
    check_answer(second);
    if (first != second)
        abort();
    dict_findattr("User-Name");
    dict_findvendor("Acme");
    dict_clear();
    return 0;
}
