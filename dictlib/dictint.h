// Library-internal state and functions of the dictionary library, shared by
// its source files and its tests. Callers outside dictlib use dict.h only.
#ifndef DICTLIB_DICTINT_H
#define DICTLIB_DICTINT_H

#include "dictlib/dict.h"
#include "dictlib/dicttable.h"

#include <new>
#include <string.h>
#include <sys/stat.h>
#include <type_traits>

// Size of the last-error text, NUL included.
#define DICT_ERROR_SIZE 1024

inline AttributeFlags attr_flags_with_encrypt(AttributeFlags flags, uint32_t method) {
    return (flags & ~ATTR_FLAG_ENCRYPT_MASK) | ((method & 0xFFu) << ATTR_FLAG_ENCRYPT_SHIFT);
}

// A VALUE read before its ATTRIBUTE (general heap, one block each).
struct PendingValue {
    char attr_name[DICT_NAME_MAX + 1];
    ValueRecord *value;
    PendingValue *next;
    // The attribute name was longer than any attribute can be, so it must not
    // be matched by an attribute named like its first 127 characters.
    int attr_name_cut;
};

// One row of a name/number table such as TypeNames; the last row has no name.
struct DictNameNumber {
    const char *name;
    int number;
};
extern const DictNameNumber TypeNames[];

void dict_seterror(const char *format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

// Definitions.
int dict_addvendor(const char *name, int number);
int dict_addattr(const char *name, int vendor, int type, int number, AttributeFlags flags);
int dict_addvalue(const char *name, const char *attribute, int value);

// Type names and strings.
int dict_nametonum(const DictNameNumber *table, const char *name, int default_number);
const char *dict_numtoname(const DictNameNumber *table, int number, const char *default_name);
uint32_t dict_namehash(const char *name);
int dict_strcasecmp(const char *a, const char *b);
int dict_strncasecmp(const char *a, const char *b, size_t n);
size_t dict_strlcpy(char *destination, const char *source, size_t size);
int dict_parsenum(const char *text, int *out);

// Record pool: 32768-byte zero-filled pages, pieces handed out back to back
// and never reused; freed as a whole.
#define RECORDPOOL_PAGE_SIZE 32768
#define RECORDPOOL_MAX_BLOCK 256

struct RecordPage {
    char *end;             // just past the page
    char *next_free;       // first byte not handed out yet
    RecordPage *current;   // first page only: the page allocations come from
    RecordPage *next_page; // page allocated after this one
};

extern RecordPage *record_pool;

void *recordpool_alloc(size_t size);
void recordpool_release(RecordPage *pool);
void recordpool_free(void *record);

// The records' fixed fields keep their sizes, and a name starts right after
// them: the pool holds each record in exactly the bytes it needs.
static_assert(sizeof(VendorRecord) == 16 && sizeof(AttributeRecord) == 16 &&
                  sizeof(ValueRecord) == 8,
              "record layout");
static_assert(std::is_standard_layout<VendorRecord>::value &&
                  std::is_standard_layout<AttributeRecord>::value &&
                  std::is_standard_layout<ValueRecord>::value,
              "records are plain data");

// A record from the pool with room for the name of `length` characters (and
// its NUL) after the fixed fields, the name copied in and every field zero;
// none when the pool has no memory.
template <typename Record> Record *record_new(const char *name, size_t length) {
    void *block = recordpool_alloc(sizeof(Record) + length + 1);
    if (!block)
        return NULL;
    Record *record = new (block) Record; // the pool's bytes are zero already
    memcpy(record->name(), name, length + 1);
    return record;
}

// Probe records for index lookups live in local storage: the fixed fields
// and a name of 128 characters, one more than any stored name, so that a name
// too long to be stored finds nothing instead of its cut prefix.
#define PROBE_NAME_SIZE (DICT_NAME_MAX + 2)
union AttributeProbe {
    AttributeRecord record;
    char bytes[sizeof(AttributeRecord) + PROBE_NAME_SIZE];
};
union VendorProbe {
    VendorRecord record;
    char bytes[sizeof(VendorRecord) + PROBE_NAME_SIZE];
};
union ValueProbe {
    ValueRecord record;
    char bytes[sizeof(ValueRecord) + PROBE_NAME_SIZE];
};

// The code of an attribute: its number with the vendor number above it.
inline uint32_t dict_attr_code(int number, int vendor) {
    return (uint32_t)number | ((uint32_t)vendor << 16);
}

// The six indexes, created by dict_init in this order.
extern DictTable *vendor_name_index;
extern DictTable *vendor_number_index;
extern DictTable *attr_name_index;
extern DictTable *attr_code_index;
extern DictTable *value_name_index;
extern DictTable *value_number_index;

// Creates the six indexes; 0 when one cannot be created (those made stay).
int dict_create_indexes(void);

// State of the definitions, reset by dict_clear.
extern int highest_attr_number;
extern VendorRecord *cached_vendor;
extern AttributeRecord *cached_attr;
extern PendingValue *pending_values;

// File stamps of the unchanged-files check.
struct FileStamp {
    FileStamp *next;
    char *name;
    long long mtime; // whole seconds
};

struct FileStamps {
    FileStamp *first;
    FileStamp *last;
    char *folder; // names given to the last dict_init
    char *file;
};

extern FileStamps file_stamps;

void filestamp_clear(void);
void filestamp_add(const char *path, const struct stat *status);
int filestamp_check(const char *folder, const char *file);
// Remembers the names of a load; the copies may be missing when memory ran out.
void filestamp_remember(const char *folder, const char *file);

// File reader.
#define DICT_LINE_SIZE 256
#define DICT_MAX_WORDS 16
#define DICT_PATH_SIZE 256
// Files open at once through $INCLUDE, the top file included.
#define DICT_MAX_INCLUDE_DEPTH 32
// Each open file is read in blocks of this size and handed out in pieces.
#define DICT_READ_BLOCK 16384

int dict_readfile(const char *folder, const char *file, const char *including_file,
                  int including_line);
int dict_splitline(char *line, char **words, int max);

// Look-ahead over the lines after the one being processed: fetches what
// their definitions will read in the indexes, one step per line processed.
// The reader splits each file's lines this many lines ahead of their turn.
#define DICT_AHEAD_LINES 8
void dict_ahead_reset(void);
// Whether the indexes are large enough for the look-ahead to pay.
bool dict_ahead_wanted(void);
// Looks at a coming line, split into its words, in the current vendor.
void dict_ahead_line(char *const *words, int count, int vendor);
void dict_ahead_step(void);

// Line processors; words are the arguments after the keyword.
int dict_parse_attribute(const char *path, int line, int vendor, AttributeRecord *tlv_parent,
                         char **words, int count);
int dict_parse_value(const char *path, int line, char **words, int count);
int dict_parse_valuealias(const char *path, int line, char **words, int count);
int dict_parse_vendor(const char *path, int line, char **words, int count);

#endif
