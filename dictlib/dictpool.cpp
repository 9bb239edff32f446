// Record pool: every record of a load comes from here and goes back with the
// whole pool, so a load costs one heap block per page instead of per record.
#include "dictlib/dictalloc.h"
#include "dictlib/dictint.h"

#include <string.h>

RecordPage *record_pool = NULL;

// Pieces start 8-byte aligned after the header.
static const size_t page_header_size = (sizeof(RecordPage) + 7) & ~(size_t)7;

static RecordPage *recordpool_newpage(void) {
    char *bytes = (char *)dict_malloc(RECORDPOOL_PAGE_SIZE);
    if (!bytes)
        return NULL;
    memset(bytes, 0, RECORDPOOL_PAGE_SIZE);
    RecordPage *page = (RecordPage *)bytes;
    page->end = bytes + RECORDPOOL_PAGE_SIZE;
    page->next_free = bytes + page_header_size;
    page->current = page;
    page->next_page = NULL;
    return page;
}

void *recordpool_alloc(size_t size) {
    if (size == 0 || size > RECORDPOOL_MAX_BLOCK)
        return NULL;
    if (!record_pool) {
        record_pool = recordpool_newpage();
        if (!record_pool)
            return NULL;
    }
    size = (size + 7) & ~(size_t)7;
    RecordPage *page = record_pool->current;
    if ((size_t)(page->end - page->next_free) < size) {
        RecordPage *fresh = recordpool_newpage();
        if (!fresh)
            return NULL;
        page->next_page = fresh;
        record_pool->current = fresh;
        page = fresh;
    }
    void *block = page->next_free;
    page->next_free += size;
    return block;
}

void recordpool_release(RecordPage *pool) {
    while (pool) {
        RecordPage *next = pool->next_page;
        dict_free(pool);
        pool = next;
    }
}

void recordpool_free(void *record) {
    (void)record; // records go back with the whole pool
}
