// Benchmark of dict_init: generates a large dictionary set (by default 200
// vendor files of 500 attributes with five values each, included from one top
// file) and times dict_init plus dict_clear against a floor pass that only
// reads the same files piece by piece and splits the words.
//
//   dict_bench [folder [vendors [attributes [values [rounds]]]]]
#include "dictint.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
#include <malloc.h>
#define HAVE_MALLINFO2 1
#endif

static double now_seconds() {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (double)ts.tv_sec + (double)ts.tv_nsec / 1e9;
}

struct Totals {
    long files = 0;
    long lines = 0;
    long long bytes = 0;
};

static void write_text(const std::string &path, const std::string &text) {
    FILE *fp = fopen(path.c_str(), "wb");
    if (!fp || fwrite(text.data(), 1, text.size(), fp) != text.size()) {
        perror(path.c_str());
        exit(2);
    }
    fclose(fp);
}

static void generate(const std::string &folder, int vendors, int attributes, int values) {
    std::string top = "# Benchmark dictionary: one $INCLUDE per vendor file.\n";
    char line[256];
    for (int v = 0; v < vendors; v++) {
        char name[64];
        snprintf(name, sizeof name, "vendor-%03d.dict", v);
        top += std::string("$INCLUDE ") + name + "\n";
        std::string text = "# Vendor dictionary generated for the benchmark.\n";
        snprintf(line, sizeof line, "VENDOR Vendor-%03d %d format=2,1\nBEGIN-VENDOR Vendor-%03d\n",
                 v, 1000 + v, v);
        text += line;
        for (int a = 1; a <= attributes; a++) {
            snprintf(line, sizeof line, "ATTRIBUTE\tVendor-%03d-Attribute-%04d\t%d\tinteger\n", v,
                     a, a);
            text += line;
            for (int k = 1; k <= values; k++) {
                snprintf(line, sizeof line, "VALUE\tVendor-%03d-Attribute-%04d\tValue-%d\t%d\n", v,
                         a, k, k);
                text += line;
            }
        }
        snprintf(line, sizeof line, "END-VENDOR Vendor-%03d\n", v);
        text += line;
        write_text(folder + "/" + name, text);
    }
    write_text(folder + "/top.dict", top);
}

// The floor: what any reader of these files must do, and nothing more.
static void floor_read(const std::string &folder, const char *file, Totals *totals) {
    std::string path = folder + "/" + file;
    FILE *fp = fopen(path.c_str(), "r");
    if (!fp) {
        perror(path.c_str());
        exit(2);
    }
    totals->files++;
    char line[DICT_LINE_SIZE];
    char *words[DICT_MAX_WORDS];
    while (fgets(line, sizeof line, fp)) {
        totals->lines++;
        totals->bytes += (long long)strlen(line);
        if (line[0] == '#' || line[0] == '\n' || line[0] == '\r' || line[0] == '\0')
            continue;
        char *comment = strchr(line, '#');
        if (comment)
            *comment = '\0';
        int count = dict_splitline(line, words, DICT_MAX_WORDS);
        if (count >= 2 && strcmp(words[0], "$INCLUDE") == 0)
            floor_read(folder, words[1], totals);
    }
    fclose(fp);
}

static double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

int main(int argc, char **argv) {
    std::string folder;
    if (argc > 1) {
        folder = argv[1];
    } else {
        char scratch[] = "/tmp/dict_bench.XXXXXX";
        if (!mkdtemp(scratch)) {
            perror("mkdtemp");
            return 2;
        }
        folder = scratch;
    }
    int vendors = argc > 2 ? atoi(argv[2]) : 200;
    int attributes = argc > 3 ? atoi(argv[3]) : 500;
    int values = argc > 4 ? atoi(argv[4]) : 5;
    int rounds = argc > 5 ? atoi(argv[5]) : 5;
    if (vendors < 1 || vendors > 999 || attributes < 1 || attributes > 9999 || values < 0 ||
        rounds < 1) {
        fprintf(stderr, "usage: dict_bench [folder [vendors [attributes [values [rounds]]]]]\n");
        return 2;
    }

    generate(folder, vendors, attributes, values);
    Totals totals;
    floor_read(folder, "top.dict", &totals); // warms the file cache

    std::vector<double> floor_times, load_times, init_times, clear_times;
    double held_mb = 0;
    for (int r = 0; r < rounds; r++) {
        Totals t;
        double t0 = now_seconds();
        floor_read(folder, "top.dict", &t);
        floor_times.push_back(now_seconds() - t0);

#ifdef HAVE_MALLINFO2
        size_t heap_before = mallinfo2().uordblks;
#endif
        t0 = now_seconds();
        int result = dict_init(folder.c_str(), "top.dict");
#ifdef HAVE_MALLINFO2
        held_mb = (double)(mallinfo2().uordblks - heap_before) / (1024.0 * 1024.0);
#endif
        double t1 = now_seconds();
        dict_clear();
        double t2 = now_seconds();
        init_times.push_back(t1 - t0);
        clear_times.push_back(t2 - t1);
        load_times.push_back(t2 - t0);
        if (result != 0) {
            fprintf(stderr, "dict_init failed: %s\n", dict_lasterror());
            return 1;
        }
    }

    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    double floor_best = *std::min_element(floor_times.begin(), floor_times.end());
    double load_best = *std::min_element(load_times.begin(), load_times.end());
    double ratio = load_best / floor_best;
    printf("dictionary set: %ld files, %ld lines, %.1f MB (%d vendors x %d attributes x %d "
           "values) in %s\n",
           totals.files, totals.lines, (double)totals.bytes / (1024.0 * 1024.0), vendors,
           attributes, values, folder.c_str());
    printf("floor (read pieces + split words): best %8.1f ms, median %8.1f ms, %10.0f lines/s\n",
           floor_best * 1e3, median(floor_times) * 1e3, (double)totals.lines / floor_best);
    printf("dict_init + dict_clear:            best %8.1f ms, median %8.1f ms, %10.0f lines/s\n",
           load_best * 1e3, median(load_times) * 1e3, (double)totals.lines / load_best);
    printf("  of which dict_init best %.1f ms, dict_clear best %.1f ms\n",
           *std::min_element(init_times.begin(), init_times.end()) * 1e3,
           *std::min_element(clear_times.begin(), clear_times.end()) * 1e3);
    printf("ratio to floor: %.2fx (goal: within 3x) %s\n", ratio, ratio <= 3.0 ? "met" : "MISSED");
#ifdef HAVE_MALLINFO2
    printf("heap held by one load: %.1f MB\n", held_mb);
#endif
    printf("peak resident memory of the run: %.1f MB\n", (double)usage.ru_maxrss / 1024.0);
    if (argc <= 1) {
        std::string command = "rm -rf '" + folder + "'";
        if (system(command.c_str()) != 0)
            fprintf(stderr, "could not remove %s\n", folder.c_str());
    }
    return 0;
}
