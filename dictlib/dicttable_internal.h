// Inner operations of the hash table, declared here only so that the table's
// own tests can reach them. Nothing else includes this header.
#ifndef DICTLIB_DICTTABLE_INTERNAL_H
#define DICTLIB_DICTTABLE_INTERNAL_H

#include "dictlib/dicttable.h"

uint32_t reverse_key(uint32_t key);
uint32_t parent_bucket(uint32_t index);

DictTableEntry *dicttable_findentry(DictTable *table, const void *probe);
void dicttable_fixup(DictTable *table, uint32_t index);
int dicttable_grow(DictTable *table); // 1 when the bucket array doubled

DictTableEntry *chain_find(DictTable *table, DictTableEntry **bucket, uint32_t reversed_key,
                           const void *probe);
int chain_insert(DictTable *table, DictTableEntry **bucket, DictTableEntry *entry);
void chain_unlink(DictTableEntry **bucket, DictTableEntry *entry);

#endif
