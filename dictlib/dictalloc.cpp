/*
 * Heap calls behind a test countdown: a negative count never refuses, zero refuses every malloc
 * and calloc, and a positive count lets that many through first; dict_free is never refused.
 */
#include "dictlib/dictalloc.h"

#include <stdlib.h>

static long allocations_left = -1; // negative: never fail

static bool allocation_allowed() {
    if (allocations_left < 0)
        return true;
    if (allocations_left == 0)
        return false;
    allocations_left--;
    return true;
}

void *dict_malloc(size_t size) {
    return allocation_allowed() ? malloc(size) : NULL;
}

void *dict_calloc(size_t count, size_t size) {
    return allocation_allowed() ? calloc(count, size) : NULL;
}

void dict_free(void *block) {
    free(block);
}

void dict_alloc_fail_after(long successes) {
    allocations_left = successes;
}
