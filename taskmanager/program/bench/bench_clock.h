// The benchmarks' clock: seconds from the performance counter.
#ifndef TASKMANAGER_PROGRAM_BENCH_BENCH_CLOCK_H
#define TASKMANAGER_PROGRAM_BENCH_BENCH_CLOCK_H

#include <windows.h>

inline double Now() {
    // The frequency is read once, on the first call, because it stays fixed while the system runs.
    static const LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return static_cast<double>(t.QuadPart) / static_cast<double>(frequency.QuadPart);
}

#endif
