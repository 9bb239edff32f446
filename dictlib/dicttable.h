// Generic hash table of the dictionary library.
//
// Chains are kept sorted by the bit-reversed hash of their entries, so the
// bucket array can double without moving an entry: a new bucket is split off
// its parent's chain the first time it is touched.
#ifndef DICTLIB_DICTTABLE_H
#define DICTLIB_DICTTABLE_H

#include <stddef.h>
#include <stdint.h>

typedef uint32_t (*DictHashFunc)(const void *datum);
typedef int (*DictCompareFunc)(const void *a, const void *b);
typedef void (*DictFreeFunc)(void *datum);
typedef int (*DictWalkFunc)(void *context, void *datum);

struct DictTableEntry {
    DictTableEntry *next;  // the sentinel after the last entry of a chain
    uint32_t reversed_key; // reverse_key(key)
    uint32_t key;          // hash of datum, kept so splits never rehash
    void *datum;           // never null
};

// Entries come from blocks that the table owns: a load's entries lie
// together in memory, and the table is released block by block. A block is
// kept small (104 bytes on 64-bit): the C library keeps freed blocks of this
// size for the next load instead of handing the memory back to the kernel,
// which with blocks of 1 KB and more made every later load fault its pages
// in again (glibc, measured).
#define DICTTABLE_BLOCK_ENTRIES 4

struct DictEntryBlock {
    DictEntryBlock *next; // the block allocated before this one
    DictTableEntry entries[DICTTABLE_BLOCK_ENTRIES];
};

struct DictTable {
    int32_t count;
    int32_t bucket_count;   // a power of two, 64 at creation
    int32_t grow_threshold; // 2.5 entries per bucket
    uint32_t mask;          // bucket_count - 1
    DictFreeFunc free_func;
    DictHashFunc hash_func;
    DictCompareFunc compare_func;
    DictTableEntry sentinel;  // ends every chain
    DictTableEntry **buckets; // null head: bucket not split off yet
    DictEntryBlock *blocks;   // newest first
    int32_t block_used;       // entries handed out of the newest block
    DictTableEntry *spare;    // entries given back, taken before the block; datum null
};

DictTable *dicttable_create(DictHashFunc hash, DictCompareFunc compare, DictFreeFunc free_func);
int dicttable_insert(DictTable *table, void *datum);
int dicttable_replace(DictTable *table, void *datum);
void *dicttable_find(DictTable *table, const void *probe);
void *dicttable_remove(DictTable *table, const void *probe);
int dicttable_delete(DictTable *table, const void *probe);
void dicttable_free(DictTable *table);
int dicttable_walk(DictTable *table, DictWalkFunc callback, void *context);

// A look ahead at what an operation on a probe will read: its bucket head
// (or, while the bucket is not split off, its nearest split-off ancestor's)
// and then the chain, one entry per step, each step fetching what the next
// one reads. It only reads, and it reads the table as it is at each step.
struct DictTablePrefetch {
    const DictTable *table;      // none: nothing (more) to fetch
    const DictTableEntry *entry; // fetched by the last step; none before the head
    uint32_t index;              // the bucket whose head the next step reads
    int steps_left;
};

void dicttable_prefetch_start(DictTablePrefetch *ahead, const DictTable *table, const void *probe);
// One step; 0 when the walk is over.
int dicttable_prefetch_step(DictTablePrefetch *ahead);

uint32_t fnv1_hash(const void *bytes, size_t length);
uint32_t fnv1_update(const void *bytes, size_t length, uint32_t hash);

#endif
