// Heap calls of the dictionary library. Every allocation goes through here so
// that tests can make the heap run out at a chosen call.
#ifndef DICTLIB_DICTALLOC_H
#define DICTLIB_DICTALLOC_H

#include <stddef.h>

void *dict_malloc(size_t size);
void *dict_calloc(size_t count, size_t size); // zero-filled
void dict_free(void *block);

// Test hook: the next `successes` allocations succeed, every later one fails,
// until called again with a negative number (never fail, the default).
void dict_alloc_fail_after(long successes);

#endif
