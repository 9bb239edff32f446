// Look-ahead: the reader splits the lines of a file a few lines ahead of
// their turn, and for each ATTRIBUTE or VALUE line the index chains that its
// definition will walk are fetched into the cache, one entry further for each
// line processed in between. The chains are sorted by hash, not by memory, so
// without this every step of a walk waits for memory. It changes nothing: a
// wrong guess (a line that fails, a block that changes the vendor) only
// fetched something in vain.
#include "dictlib/dictint.h"

#include <string.h>

// The look-ahead pays once the indexes have outgrown the processor's caches
// (by then a chain step waits for memory); before, it would only add work.
#define AHEAD_FROM_ENTRIES 32768

// Two walks for each line looked at and not processed yet.
#define AHEAD_WALKS (2 * (DICT_AHEAD_LINES + 1))

static DictTablePrefetch walks[AHEAD_WALKS];
static int next_walk = 0;
// The last ATTRIBUTE line looked at: the VALUE lines after it name it.
static char ahead_attr_name[DICT_NAME_MAX + 1];
static uint32_t ahead_attr_code;
static bool ahead_attr_known = false;

bool dict_ahead_wanted(void) {
    return attr_name_index && value_name_index &&
           attr_name_index->count + value_name_index->count >= AHEAD_FROM_ENTRIES;
}

void dict_ahead_reset(void) {
    memset(walks, 0, sizeof walks);
    next_walk = 0;
    ahead_attr_known = false;
}

static void start_walk(const DictTable *table, const void *probe) {
    dicttable_prefetch_start(&walks[next_walk], table, probe);
    next_walk = (next_walk + 1) % AHEAD_WALKS;
}

// The code that a VALUE line's attribute will have when the line is processed.
static bool guess_attr_code(const char *name, uint32_t *code) {
    if (ahead_attr_known && dict_strcasecmp(ahead_attr_name, name) == 0) {
        *code = ahead_attr_code;
        return true;
    }
    if (cached_attr && dict_strcasecmp(cached_attr->name(), name) == 0) {
        *code = cached_attr->code;
        return true;
    }
    return false;
}

void dict_ahead_line(char *const *words, int count, int vendor) {
    int number;
    if (count == 4 && dict_strcasecmp(words[0], "VALUE") == 0) {
        ValueProbe probe;
        if (!guess_attr_code(words[1], &probe.record.attr_code) ||
            !dict_parsenum(words[3], &number))
            return;
        probe.record.value = number;
        dict_strlcpy(probe.record.name(), words[2], PROBE_NAME_SIZE);
        start_walk(value_name_index, &probe.record);
        start_walk(value_number_index, &probe.record);
    } else if ((count == 4 || count == 5) && dict_strcasecmp(words[0], "ATTRIBUTE") == 0) {
        if (!dict_parsenum(words[2], &number) ||
            dict_strlcpy(ahead_attr_name, words[1], sizeof ahead_attr_name) >=
                sizeof ahead_attr_name) {
            ahead_attr_known = false;
            return;
        }
        AttributeProbe probe;
        probe.record.code = dict_attr_code(number, vendor);
        probe.record.vendor = vendor;
        dict_strlcpy(probe.record.name(), words[1], PROBE_NAME_SIZE);
        start_walk(attr_name_index, &probe.record);
        start_walk(attr_code_index, &probe.record);
        ahead_attr_code = probe.record.code;
        ahead_attr_known = true;
    }
}

void dict_ahead_step(void) {
    for (DictTablePrefetch &walk : walks)
        dicttable_prefetch_step(&walk);
}
