// Generic hash table of the dictionary library.
//
// Every chain is sorted by the bit-reversed hash of its entries. The low bits
// of a hash pick its bucket, and reversed they are the high bits of the sort
// key, so the entries of any bucket form one unbroken run inside the chain of
// its parent bucket (the index with its highest set bit cleared). Doubling the
// bucket array therefore only copies the heads; a new bucket is cut out of its
// parent's chain the first time it is touched.
#include "dictlib/dicttable.h"

#include "dictlib/dictalloc.h"
#include "dictlib/dicttable_internal.h"

#define DICTTABLE_START_BUCKETS 64
#define DICTTABLE_START_THRESHOLD 160 // 2.5 entries per bucket
// Chain entries fetched ahead of an operation: as many as a fixup walks.
#define DICTTABLE_PREFETCH_STEPS 6
#define FNV1_OFFSET_BASIS 0x811C9DC5u

#if defined(__GNUC__)
#define DICTTABLE_PREFETCH(address) __builtin_prefetch(address)
#else
#define DICTTABLE_PREFETCH(address) ((void)(address))
#endif
#define FNV1_PRIME 0x01000193u

// Each byte with its bits in reverse order.
static const uint8_t reversed_bytes[256] = {
    0x00, 0x80, 0x40, 0xC0, 0x20, 0xA0, 0x60, 0xE0, 0x10, 0x90, 0x50, 0xD0, 0x30, 0xB0, 0x70, 0xF0,
    0x08, 0x88, 0x48, 0xC8, 0x28, 0xA8, 0x68, 0xE8, 0x18, 0x98, 0x58, 0xD8, 0x38, 0xB8, 0x78, 0xF8,
    0x04, 0x84, 0x44, 0xC4, 0x24, 0xA4, 0x64, 0xE4, 0x14, 0x94, 0x54, 0xD4, 0x34, 0xB4, 0x74, 0xF4,
    0x0C, 0x8C, 0x4C, 0xCC, 0x2C, 0xAC, 0x6C, 0xEC, 0x1C, 0x9C, 0x5C, 0xDC, 0x3C, 0xBC, 0x7C, 0xFC,
    0x02, 0x82, 0x42, 0xC2, 0x22, 0xA2, 0x62, 0xE2, 0x12, 0x92, 0x52, 0xD2, 0x32, 0xB2, 0x72, 0xF2,
    0x0A, 0x8A, 0x4A, 0xCA, 0x2A, 0xAA, 0x6A, 0xEA, 0x1A, 0x9A, 0x5A, 0xDA, 0x3A, 0xBA, 0x7A, 0xFA,
    0x06, 0x86, 0x46, 0xC6, 0x26, 0xA6, 0x66, 0xE6, 0x16, 0x96, 0x56, 0xD6, 0x36, 0xB6, 0x76, 0xF6,
    0x0E, 0x8E, 0x4E, 0xCE, 0x2E, 0xAE, 0x6E, 0xEE, 0x1E, 0x9E, 0x5E, 0xDE, 0x3E, 0xBE, 0x7E, 0xFE,
    0x01, 0x81, 0x41, 0xC1, 0x21, 0xA1, 0x61, 0xE1, 0x11, 0x91, 0x51, 0xD1, 0x31, 0xB1, 0x71, 0xF1,
    0x09, 0x89, 0x49, 0xC9, 0x29, 0xA9, 0x69, 0xE9, 0x19, 0x99, 0x59, 0xD9, 0x39, 0xB9, 0x79, 0xF9,
    0x05, 0x85, 0x45, 0xC5, 0x25, 0xA5, 0x65, 0xE5, 0x15, 0x95, 0x55, 0xD5, 0x35, 0xB5, 0x75, 0xF5,
    0x0D, 0x8D, 0x4D, 0xCD, 0x2D, 0xAD, 0x6D, 0xED, 0x1D, 0x9D, 0x5D, 0xDD, 0x3D, 0xBD, 0x7D, 0xFD,
    0x03, 0x83, 0x43, 0xC3, 0x23, 0xA3, 0x63, 0xE3, 0x13, 0x93, 0x53, 0xD3, 0x33, 0xB3, 0x73, 0xF3,
    0x0B, 0x8B, 0x4B, 0xCB, 0x2B, 0xAB, 0x6B, 0xEB, 0x1B, 0x9B, 0x5B, 0xDB, 0x3B, 0xBB, 0x7B, 0xFB,
    0x07, 0x87, 0x47, 0xC7, 0x27, 0xA7, 0x67, 0xE7, 0x17, 0x97, 0x57, 0xD7, 0x37, 0xB7, 0x77, 0xF7,
    0x0F, 0x8F, 0x4F, 0xCF, 0x2F, 0xAF, 0x6F, 0xEF, 0x1F, 0x9F, 0x5F, 0xDF, 0x3F, 0xBF, 0x7F, 0xFF,
};

// Each byte with its highest set bit cleared (0 and 1 give 0).
static const uint8_t parent_bytes[256] = {
    0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x02, 0x03, 0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07,
    0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F,
    0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F,
    0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x1A, 0x1B, 0x1C, 0x1D, 0x1E, 0x1F,
    0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F,
    0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x1A, 0x1B, 0x1C, 0x1D, 0x1E, 0x1F,
    0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2A, 0x2B, 0x2C, 0x2D, 0x2E, 0x2F,
    0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F,
    0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F,
    0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x1A, 0x1B, 0x1C, 0x1D, 0x1E, 0x1F,
    0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2A, 0x2B, 0x2C, 0x2D, 0x2E, 0x2F,
    0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F,
    0x40, 0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4A, 0x4B, 0x4C, 0x4D, 0x4E, 0x4F,
    0x50, 0x51, 0x52, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5A, 0x5B, 0x5C, 0x5D, 0x5E, 0x5F,
    0x60, 0x61, 0x62, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6A, 0x6B, 0x6C, 0x6D, 0x6E, 0x6F,
    0x70, 0x71, 0x72, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7A, 0x7B, 0x7C, 0x7D, 0x7E, 0x7F,
};

uint32_t reverse_key(uint32_t key) {
    return ((uint32_t)reversed_bytes[key & 0xFF] << 24) |
           ((uint32_t)reversed_bytes[(key >> 8) & 0xFF] << 16) |
           ((uint32_t)reversed_bytes[(key >> 16) & 0xFF] << 8) |
           (uint32_t)reversed_bytes[key >> 24];
}

uint32_t parent_bucket(uint32_t index) {
    if (index & 0xFF000000u)
        return ((uint32_t)parent_bytes[index >> 24] << 24) | (index & 0x00FFFFFFu);
    if (index & 0x00FF0000u)
        return ((uint32_t)parent_bytes[index >> 16] << 16) | (index & 0x0000FFFFu);
    if (index & 0x0000FF00u)
        return ((uint32_t)parent_bytes[index >> 8] << 8) | (index & 0x000000FFu);
    return parent_bytes[index];
}

DictTableEntry *chain_find(DictTable *table, DictTableEntry **bucket, uint32_t reversed_key,
                           const void *probe) {
    DictTableEntry *entry;

    for (entry = *bucket; entry != &table->sentinel; entry = entry->next) {
        if (entry->reversed_key < reversed_key)
            continue;
        if (entry->reversed_key > reversed_key)
            return NULL;
        if (!table->compare_func)
            return entry;
        int r = table->compare_func(probe, entry->datum);
        if (r == 0)
            return entry;
        if (r > 0)
            return NULL; // the probe would have stood before this entry
    }
    return NULL;
}

int chain_insert(DictTable *table, DictTableEntry **bucket, DictTableEntry *entry) {
    DictTableEntry **link = bucket;

    while (*link != &table->sentinel) {
        DictTableEntry *here = *link;
        if (here->reversed_key > entry->reversed_key)
            break;
        if (here->reversed_key == entry->reversed_key) {
            if (!table->compare_func)
                return 0;
            int r = table->compare_func(entry->datum, here->datum);
            if (r == 0)
                return 0;
            if (r > 0)
                break;
        }
        link = &here->next;
    }
    entry->next = *link;
    *link = entry;
    return 1;
}

void chain_unlink(DictTableEntry **bucket, DictTableEntry *entry) {
    DictTableEntry **link = bucket;

    while (*link != entry)
        link = &(*link)->next;
    *link = entry->next;
}

void dicttable_fixup(DictTable *table, uint32_t index) {
    uint32_t parent = parent_bucket(index);
    DictTableEntry **link;
    uint32_t current = parent;

    if (!table->buckets[parent])
        dicttable_fixup(table, parent);

    // Cut the parent's chain wherever the bucket index changes; each run
    // becomes the chain of its own bucket.
    link = &table->buckets[parent];
    while (*link != &table->sentinel) {
        DictTableEntry *entry = *link;
        uint32_t j = entry->key & table->mask;
        if (j != current) {
            *link = &table->sentinel;
            table->buckets[j] = entry;
            current = j;
        }
        link = &entry->next;
    }
    if (!table->buckets[index])
        table->buckets[index] = &table->sentinel;
}

int dicttable_grow(DictTable *table) {
    int32_t old_count = table->bucket_count;
    DictTableEntry **buckets;
    int32_t i;

    if (old_count > INT32_MAX / 2)
        return 0;
    buckets = (DictTableEntry **)dict_calloc((size_t)old_count * 2, sizeof(*buckets));
    if (!buckets)
        return 0;
    for (i = 0; i < old_count; i++)
        buckets[i] = table->buckets[i];
    // The upper half stays null: split off on first touch.
    dict_free(table->buckets);
    table->buckets = buckets;
    table->bucket_count = old_count * 2;
    table->grow_threshold *= 2;
    table->mask = (uint32_t)table->bucket_count - 1;
    return 1;
}

// An entry for a new datum: a spare one, else the next of the newest block,
// else the first of a new block; none when that block cannot be had.
static DictTableEntry *entry_take(DictTable *table) {
    DictTableEntry *entry = table->spare;

    if (entry) {
        table->spare = entry->next;
        return entry;
    }
    if (!table->blocks || table->block_used == DICTTABLE_BLOCK_ENTRIES) {
        DictEntryBlock *block = (DictEntryBlock *)dict_malloc(sizeof(*block));
        if (!block)
            return NULL;
        block->next = table->blocks;
        table->blocks = block;
        table->block_used = 0;
    }
    return &table->blocks->entries[table->block_used++];
}

// Keeps an entry that no longer stores a datum for the next insert.
static void entry_give_back(DictTable *table, DictTableEntry *entry) {
    entry->datum = NULL; // dicttable_free skips it
    entry->next = table->spare;
    table->spare = entry;
}

// The head of the bucket for `key`, split off its parent first if need be.
static DictTableEntry **dicttable_bucket(DictTable *table, uint32_t key) {
    uint32_t index = key & table->mask;

    if (!table->buckets[index])
        dicttable_fixup(table, index);
    return &table->buckets[index];
}

DictTableEntry *dicttable_findentry(DictTable *table, const void *probe) {
    uint32_t key = table->hash_func(probe);
    DictTableEntry **bucket = dicttable_bucket(table, key);

    return chain_find(table, bucket, reverse_key(key), probe);
}

DictTable *dicttable_create(DictHashFunc hash, DictCompareFunc compare, DictFreeFunc free_func) {
    DictTable *table;

    if (!hash)
        return NULL;
    table = (DictTable *)dict_calloc(1, sizeof(*table));
    if (!table)
        return NULL;
    table->hash_func = hash;
    table->compare_func = compare;
    table->free_func = free_func;
    table->bucket_count = DICTTABLE_START_BUCKETS;
    table->mask = DICTTABLE_START_BUCKETS - 1;
    table->grow_threshold = DICTTABLE_START_THRESHOLD;
    table->buckets =
        (DictTableEntry **)dict_calloc(DICTTABLE_START_BUCKETS, sizeof(*table->buckets));
    if (!table->buckets) {
        dict_free(table);
        return NULL;
    }
    table->sentinel.next = &table->sentinel;
    table->sentinel.reversed_key = 0xFFFFFFFFu;
    table->sentinel.key = 0xFFFFFFFFu;
    table->sentinel.datum = NULL;
    table->buckets[0] = &table->sentinel;
    return table;
}

// Steps 3 to 6 of an insert, for a datum whose key and bucket are known.
static int dicttable_insert_keyed(DictTable *table, DictTableEntry **bucket, uint32_t key,
                                  void *datum) {
    DictTableEntry *entry = entry_take(table);

    if (!entry)
        return 0;
    entry->next = &table->sentinel;
    entry->reversed_key = reverse_key(key);
    entry->key = key;
    entry->datum = datum;
    if (!chain_insert(table, bucket, entry)) {
        entry_give_back(table, entry);
        return 0;
    }
    table->count++;
    // A failed doubling is retried by every later insert.
    if (table->count >= table->grow_threshold)
        dicttable_grow(table);
    return 1;
}

int dicttable_insert(DictTable *table, void *datum) {
    uint32_t key;

    if (!table || !datum)
        return 0;
    key = table->hash_func(datum);
    return dicttable_insert_keyed(table, dicttable_bucket(table, key), key, datum);
}

int dicttable_replace(DictTable *table, void *datum) {
    uint32_t key;
    DictTableEntry **bucket;
    DictTableEntry *entry;

    if (!table || !datum)
        return 0;
    // The lookup's key and bucket serve the insert when nothing is found.
    key = table->hash_func(datum);
    bucket = dicttable_bucket(table, key);
    entry = chain_find(table, bucket, reverse_key(key), datum);
    if (!entry)
        return dicttable_insert_keyed(table, bucket, key, datum);
    // Replacing a datum by itself must not free what stays stored.
    if (entry->datum != datum && table->free_func)
        table->free_func(entry->datum);
    entry->datum = datum;
    return 1;
}

void *dicttable_find(DictTable *table, const void *probe) {
    DictTableEntry *entry;

    if (!table)
        return NULL;
    entry = dicttable_findentry(table, probe);
    return entry ? entry->datum : NULL;
}

void *dicttable_remove(DictTable *table, const void *probe) {
    uint32_t key;
    DictTableEntry **bucket;
    DictTableEntry *entry;
    void *datum;

    if (!table)
        return NULL;
    key = table->hash_func(probe);
    bucket = dicttable_bucket(table, key);
    entry = chain_find(table, bucket, reverse_key(key), probe);
    if (!entry)
        return NULL;
    chain_unlink(bucket, entry);
    table->count--;
    datum = entry->datum;
    entry_give_back(table, entry);
    return datum;
}

int dicttable_delete(DictTable *table, const void *probe) {
    void *datum = dicttable_remove(table, probe);

    if (!datum)
        return 0;
    if (table->free_func)
        table->free_func(datum);
    return 1;
}

void dicttable_free(DictTable *table) {
    DictEntryBlock *block;

    if (!table)
        return;
    // One pass over the blocks, in memory order: every stored datum is in
    // one of them, and the spare entries hold none.
    block = table->blocks;
    while (block) {
        DictEntryBlock *next = block->next;
        int32_t used = block == table->blocks ? table->block_used : DICTTABLE_BLOCK_ENTRIES;
        if (table->free_func) {
            for (int32_t i = 0; i < used; i++) {
                if (block->entries[i].datum)
                    table->free_func(block->entries[i].datum);
            }
        }
        dict_free(block);
        block = next;
    }
    dict_free(table->buckets);
    dict_free(table);
}

int dicttable_walk(DictTable *table, DictWalkFunc callback, void *context) {
    int32_t i;

    if (!table || !callback)
        return 0;
    // From the top down every bucket is split off before its parent's chain
    // is walked, so each datum is met once.
    for (i = table->bucket_count - 1; i >= 0; i--) {
        DictTableEntry *entry;
        if (!table->buckets[i])
            dicttable_fixup(table, (uint32_t)i);
        entry = table->buckets[i];
        while (entry != &table->sentinel) {
            DictTableEntry *next = entry->next; // the callback may remove this one
            int r = callback(context, entry->datum);
            if (r != 0)
                return r;
            entry = next;
        }
    }
    return 0;
}

void dicttable_prefetch_start(DictTablePrefetch *ahead, const DictTable *table, const void *probe) {
    ahead->table = table;
    ahead->entry = NULL;
    if (!table)
        return;
    ahead->index = table->hash_func(probe) & table->mask;
    ahead->steps_left = DICTTABLE_PREFETCH_STEPS;
    DICTTABLE_PREFETCH(&table->buckets[ahead->index]);
}

int dicttable_prefetch_step(DictTablePrefetch *ahead) {
    const DictTable *table = ahead->table;
    const DictTableEntry *next;

    if (!table)
        return 0;
    if (ahead->entry) {
        next = ahead->entry->next; // a spare entry's next may be none
    } else {
        // Within the current bucket array, which may have grown or been
        // replaced since the last step.
        uint32_t index = ahead->index & table->mask;
        next = table->buckets[index];
        if (!next && index != 0) {
            // Not split off yet: its entries lie in an ancestor's chain.
            ahead->index = parent_bucket(index);
            DICTTABLE_PREFETCH(&table->buckets[ahead->index]);
            return 1;
        }
    }
    if (!next || next == &table->sentinel || ahead->steps_left-- == 0) {
        ahead->table = NULL;
        return 0;
    }
    DICTTABLE_PREFETCH(next);
    ahead->entry = next;
    return 1;
}

uint32_t fnv1_update(const void *bytes, size_t length, uint32_t hash) {
    const unsigned char *p = (const unsigned char *)bytes;
    size_t i;

    for (i = 0; i < length; i++) {
        hash *= FNV1_PRIME;
        hash ^= p[i];
    }
    return hash;
}

uint32_t fnv1_hash(const void *bytes, size_t length) {
    return fnv1_update(bytes, length, FNV1_OFFSET_BASIS);
}
