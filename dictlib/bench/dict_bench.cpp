// Benchmark of dict_init: generates a dictionary set (by default 200 vendor
// files of 500 attributes with five values each, included from one top file)
// and times dict_init and dict_clear against a floor pass that only reads the
// same files piece by piece and splits the words.
//
// Each round runs the floor, the load and the release one after the other,
// so that all three see the same state of the machine, and the ratio is taken
// per round; the median of those ratios is the figure. One warm-up round on
// the fresh heap comes first and is reported apart: the measured rounds run
// on a heap that has already held and released a load, as in a program that
// tests dictionaries again and again.
//
//   dict_bench [folder [vendors [attributes [values [rounds [goal [peak goal]]]]]]]
//
// goal is the ratio aimed for and peak goal the peak resident memory in MB
// (0 or missing: none); the last lines say whether they were met.
#include "dictlib/dictint.h"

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

// The process's processor time, user and system: other work on a shared
// machine does not count, the kernel's work for the process (reading the
// files, handing it memory) does.
static double now_seconds() {
    struct timespec ts;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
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
    size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Round {
    double floor, init, clear;
    long faults; // page faults of the load and the release
    double ratio() const { return (init + clear) / floor; }
};

static long page_faults() {
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

// One round: floor, load, release. Exits when the load fails.
static Round run_round(const std::string &folder, double *held_mb) {
    Round round;
    Totals t;
    double t0 = now_seconds();
    floor_read(folder, "top.dict", &t);
    double t1 = now_seconds();
#ifdef HAVE_MALLINFO2
    size_t heap_before = mallinfo2().uordblks;
#endif
    long faults = page_faults();
    double t2 = now_seconds();
    int result = dict_init(folder.c_str(), "top.dict");
    double t3 = now_seconds();
#ifdef HAVE_MALLINFO2
    *held_mb = (double)(mallinfo2().uordblks - heap_before) / (1024.0 * 1024.0);
#else
    *held_mb = 0;
#endif
    double t4 = now_seconds();
    dict_clear();
    double t5 = now_seconds();
    round.faults = page_faults() - faults;
    if (result != 0) {
        fprintf(stderr, "dict_init failed: %s\n", dict_lasterror());
        exit(1);
    }
    round.floor = t1 - t0;
    round.init = t3 - t2;
    round.clear = t5 - t4;
    return round;
}

int main(int argc, char **argv) {
    std::string folder;
    if (argc > 1 && argv[1][0]) {
        folder = argv[1];
    } else {
        char scratch[] = "/tmp/dict_bench.XXXXXX";
        if (!mkdtemp(scratch)) {
            perror("mkdtemp");
            return 2;
        }
        folder = scratch;
    }
    bool scratch_folder = !(argc > 1 && argv[1][0]);
    int vendors = argc > 2 ? atoi(argv[2]) : 200;
    int attributes = argc > 3 ? atoi(argv[3]) : 500;
    int values = argc > 4 ? atoi(argv[4]) : 5;
    int rounds = argc > 5 ? atoi(argv[5]) : 0; // 0: chosen by the size of the set
    double goal = argc > 6 ? atof(argv[6]) : 0;
    double peak_goal = argc > 7 ? atof(argv[7]) : 0;
    if (vendors < 1 || vendors > 999 || attributes < 1 || attributes > 9999 || values < 0 ||
        rounds < 0) {
        fprintf(stderr, "usage: dict_bench [folder [vendors [attributes [values [rounds [goal "
                        "[peak goal]]]]]]]\n");
        return 2;
    }

    generate(folder, vendors, attributes, values);
    Totals totals;
    floor_read(folder, "top.dict", &totals); // warms the file cache
    if (rounds == 0) // about two million lines loaded in all, at least 11 rounds
        rounds = std::max(11L, 2000000L / totals.lines) | 1;

    double held_mb = 0;
    Round first = run_round(folder, &held_mb);
    std::vector<double> floors, inits, clears, loads, ratios, faults;
    for (int r = 0; r < rounds; r++) {
        Round round = run_round(folder, &held_mb);
        floors.push_back(round.floor);
        inits.push_back(round.init);
        clears.push_back(round.clear);
        loads.push_back(round.init + round.clear);
        ratios.push_back(round.ratio());
        faults.push_back((double)round.faults);
    }

    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    double peak_mb = (double)usage.ru_maxrss / 1024.0;
    double ratio = median(ratios);
    printf("dictionary set: %ld files, %ld lines, %.1f MB (%d vendors x %d attributes x %d "
           "values) in %s\n",
           totals.files, totals.lines, (double)totals.bytes / (1024.0 * 1024.0), vendors,
           attributes, values, folder.c_str());
    printf("%d rounds of floor, dict_init, dict_clear after one warm-up round; medians:\n", rounds);
    printf("  floor (read pieces + split words): %9.2f ms  %5.1f million lines/s\n",
           median(floors) * 1e3, (double)totals.lines / median(floors) / 1e6);
    printf("  dict_init + dict_clear:            %9.2f ms  %5.1f million lines/s\n",
           median(loads) * 1e3, (double)totals.lines / median(loads) / 1e6);
    printf("    dict_init %.2f ms, dict_clear %.2f ms\n", median(inits) * 1e3,
           median(clears) * 1e3);
    printf("ratio to floor per round: median %.2fx (lowest %.2fx, highest %.2fx)\n", ratio,
           *std::min_element(ratios.begin(), ratios.end()),
           *std::max_element(ratios.begin(), ratios.end()));
    printf("page faults of dict_init + dict_clear per round: median %.0f\n", median(faults));
    printf("warm-up round on the fresh heap: %.2fx (dict_init %.2f ms, dict_clear %.2f ms)\n",
           first.ratio(), first.init * 1e3, first.clear * 1e3);
#ifdef HAVE_MALLINFO2
    printf("heap held by one load: %.1f MB\n", held_mb);
#endif
    printf("peak resident memory of the run: %.1f MB\n", peak_mb);
    if (goal > 0)
        printf("goal: ratio at most %.0fx: %s\n", goal, ratio <= goal ? "met" : "MISSED");
    if (peak_goal > 0)
        printf("goal: peak memory at most %.0f MB: %s\n", peak_goal,
               peak_mb <= peak_goal ? "met" : "MISSED");
    if (scratch_folder) {
        std::string command = "rm -rf '" + folder + "'";
        if (system(command.c_str()) != 0)
            fprintf(stderr, "could not remove %s\n", folder.c_str());
    }
    return 0;
}
