// The six indexes with their hash and compare rules, the lookups, the type
// names, the string helpers, the last-error text and dict_clear.
#include "dictlib/dictint.h"

#include <stdarg.h>
#include <stdio.h>
#include <string.h>

// Each index stays NULL until dict_create_indexes fills it, and dict_clear sets it back to NULL;
// the lookups below return NULL or 0 while their index is NULL.
DictTable *vendor_name_index = NULL;
DictTable *vendor_number_index = NULL;
DictTable *attr_name_index = NULL;
DictTable *attr_code_index = NULL;
DictTable *value_name_index = NULL;
DictTable *value_number_index = NULL;

// Holds the text of the last dict_seterror call, cut to DICT_ERROR_SIZE - 1 characters.
static char dict_errorbuf[DICT_ERROR_SIZE];

// Ends with a NULL name, where dict_nametonum and dict_numtoname stop scanning; names are matched
// without regard to ASCII case.
const DictNameNumber TypeNames[] = {
    {"integer", DICT_TYPE_INTEGER},
    {"string", DICT_TYPE_STRING},
    {"ipaddr", DICT_TYPE_IPADDR},
    {"date", DICT_TYPE_DATE},
    {"abinary", DICT_TYPE_ABINARY},
    {"octets", DICT_TYPE_OCTETS},
    {"ifid", DICT_TYPE_IFID},
    {"ipv6addr", DICT_TYPE_IPV6ADDR},
    {"ipv6prefix", DICT_TYPE_IPV6PREFIX},
    {"byte", DICT_TYPE_BYTE},
    {"short", DICT_TYPE_SHORT},
    {"ether", DICT_TYPE_ETHER},
    {"combo-ip", DICT_TYPE_COMBO_IP},
    {"tlv", DICT_TYPE_TLV},
    {"signed", DICT_TYPE_SIGNED},
    {NULL, 0},
};

/* ---- strings ---- */

static inline unsigned char ascii_upper(unsigned char c) {
    // Only the ASCII letters change, so bytes above 127 keep their value and the current locale
    // plays no part.
    return (c >= 'a' && c <= 'z') ? (unsigned char)(c - 'a' + 'A') : c;
}

static inline unsigned char ascii_lower(unsigned char c) {
    return (c >= 'A' && c <= 'Z') ? (unsigned char)(c - 'A' + 'a') : c;
}

// FNV-1 (multiply, then XOR) over the lower-cased bytes, so names that differ only in ASCII case
// hash alike, as the case-blind compare functions of the name indexes require.
uint32_t dict_namehash(const char *name) {
    uint32_t hash = 0x811C9DC5u;
    for (const unsigned char *p = (const unsigned char *)name; *p; p++) {
        hash *= 0x01000193u;
        hash ^= ascii_lower(*p);
    }
    return hash;
}

// Returns the difference of the upper-cased bytes at the first mismatch, e.g. "ab" against "AC":
// the first bytes fold alike, then 'B' - 'C' gives -1. A shorter text meets its NUL first and so
// sorts first.
int dict_strncasecmp(const char *a, const char *b, size_t n) {
    const unsigned char *x = (const unsigned char *)a;
    const unsigned char *y = (const unsigned char *)b;
    for (size_t i = 0; i < n; i++) {
        // Names are mostly written alike: the case is folded only where the
        // bytes differ.
        if (x[i] == y[i]) {
            if (x[i] == 0)
                return 0;
            continue;
        }
        int cx = ascii_upper(x[i]);
        int cy = ascii_upper(y[i]);
        if (cx != cy)
            return cx - cy;
    }
    return 0;
}

int dict_strcasecmp(const char *a, const char *b) {
    // Names are mostly written alike, which the C library tells fastest.
    if (strcmp(a, b) == 0)
        return 0;
    // Bounded by the longer text, which is where the comparison ends anyway.
    return dict_strncasecmp(a, b, (size_t)-1);
}

// Returns the full source length, so a result of at least size means the copy was cut; e.g.
// "abcdef" with size 4 stores "abc" and returns 6. Size 0 writes nothing.
size_t dict_strlcpy(char *destination, const char *source, size_t size) {
    size_t length = strlen(source);
    if (size > 0) {
        size_t copied = length < size - 1 ? length : size - 1;
        memcpy(destination, source, copied);
        destination[copied] = '\0';
    }
    return length;
}

// The first entry whose name matches wins; e.g. "TLV" in TypeNames gives DICT_TYPE_TLV, and an
// unknown name gives default_number.
int dict_nametonum(const DictNameNumber *table, const char *name, int default_number) {
    for (; table->name; table++) {
        if (dict_strcasecmp(table->name, name) == 0)
            return table->number;
    }
    return default_number;
}

const char *dict_numtoname(const DictNameNumber *table, int number, const char *default_name) {
    for (; table->name; table++) {
        if (table->number == number)
            return table->name;
    }
    return default_name;
}

/* ---- last error ---- */

void dict_seterror(const char *format, ...) {
    // Each call replaces the previous text.
    va_list args;
    va_start(args, format);
    vsnprintf(dict_errorbuf, sizeof dict_errorbuf, format, args);
    va_end(args);
    // Some C libraries leave a cut text without its NUL.
    dict_errorbuf[sizeof dict_errorbuf - 1] = '\0';
}

// Returns the shared buffer itself, so its text changes with the next dict_seterror.
const char *dict_lasterror(void) {
    return dict_errorbuf;
}

/* ---- index rules ---- */

// The FNV-1 hash continued over the number's 4 bytes, least significant first.
static uint32_t hash_number(uint32_t hash, uint32_t number) {
    // Taking the bytes by shifts rather than from memory gives the same hash on any host byte
    // order.
    const unsigned char bytes[4] = {(unsigned char)number, (unsigned char)(number >> 8),
                                    (unsigned char)(number >> 16), (unsigned char)(number >> 24)};
    return fnv1_update(bytes, 4, hash);
}

// The FNV-1 hash of the number's 4 bytes alone (no bytes hash to the start value).
static uint32_t first_number_hash(uint32_t number) {
    return hash_number(fnv1_hash("", 0), number);
}

// Compares instead of subtracting, since INT32_MIN - 1 would overflow.
static int compare_signed(int32_t a, int32_t b) {
    return a < b ? -1 : (a > b ? 1 : 0);
}

static uint32_t vendor_name_hash(const void *datum) {
    return dict_namehash(((const VendorRecord *)datum)->name());
}

static int vendor_name_compare(const void *a, const void *b) {
    return dict_strcasecmp(((const VendorRecord *)a)->name(), ((const VendorRecord *)b)->name());
}

// The number is hashed as unsigned and compared as signed; both see -1 and 0xFFFFFFFF as the same
// bits, so equal records still hash alike.
static uint32_t vendor_number_hash(const void *datum) {
    return first_number_hash((uint32_t)((const VendorRecord *)datum)->number);
}

static int vendor_number_compare(const void *a, const void *b) {
    return compare_signed(((const VendorRecord *)a)->number, ((const VendorRecord *)b)->number);
}

static uint32_t attr_name_hash(const void *datum) {
    return dict_namehash(((const AttributeRecord *)datum)->name());
}

static int attr_name_compare(const void *a, const void *b) {
    return dict_strcasecmp(((const AttributeRecord *)a)->name(),
                           ((const AttributeRecord *)b)->name());
}

// Vendor, then code, are chained into one hash, matching the compare, which treats two records as
// equal only when both agree.
static uint32_t attr_code_hash(const void *datum) {
    const AttributeRecord *attr = (const AttributeRecord *)datum;
    return hash_number(first_number_hash((uint32_t)attr->vendor), attr->code);
}

static int attr_code_compare(const void *a, const void *b) {
    const AttributeRecord *x = (const AttributeRecord *)a;
    const AttributeRecord *y = (const AttributeRecord *)b;
    int r = compare_signed(x->vendor, y->vendor);
    // Codes are ordered as signed, so a code with the top bit set such as 0xFFFF0001 sorts below
    // small codes; equality is unaffected.
    return r ? r : compare_signed((int32_t)x->code, (int32_t)y->code);
}

static uint32_t value_name_hash(const void *datum) {
    const ValueRecord *value = (const ValueRecord *)datum;
    // The attribute code is folded in, so one value name under two attributes makes two distinct
    // keys.
    return hash_number(dict_namehash(value->name()), value->attr_code);
}

static int value_name_compare(const void *a, const void *b) {
    const ValueRecord *x = (const ValueRecord *)a;
    const ValueRecord *y = (const ValueRecord *)b;
    int r = compare_signed((int32_t)x->attr_code, (int32_t)y->attr_code);
    return r ? r : dict_strcasecmp(x->name(), y->name());
}

static uint32_t value_number_hash(const void *datum) {
    const ValueRecord *value = (const ValueRecord *)datum;
    // The attribute code, then the value's number, as the compare below orders them.
    return hash_number(first_number_hash(value->attr_code), (uint32_t)value->value);
}

static int value_number_compare(const void *a, const void *b) {
    const ValueRecord *x = (const ValueRecord *)a;
    const ValueRecord *y = (const ValueRecord *)b;
    int r = compare_signed((int32_t)x->attr_code, (int32_t)y->attr_code);
    return r ? r : compare_signed(x->value, y->value);
}

// The six indexes in the order dict_init creates and dict_clear frees them.
static const struct {
    DictTable **index;
    DictHashFunc hash;
    DictCompareFunc compare;
} index_rules[] = {
    {&vendor_name_index, vendor_name_hash, vendor_name_compare},
    {&vendor_number_index, vendor_number_hash, vendor_number_compare},
    {&attr_name_index, attr_name_hash, attr_name_compare},
    {&attr_code_index, attr_code_hash, attr_code_compare},
    {&value_name_index, value_name_hash, value_name_compare},
    {&value_number_index, value_number_hash, value_number_compare},
};

// Stops at the first table that can't be created and returns 0, leaving the earlier ones in place
// for dict_clear to free; each table releases its records through recordpool_free.
int dict_create_indexes(void) {
    for (const auto &rule : index_rules) {
        *rule.index = dicttable_create(rule.hash, rule.compare, recordpool_free);
        if (!*rule.index)
            return 0;
    }
    return 1;
}

/* ---- lookups ---- */

AttributeRecord *dict_findattr(const char *name) {
    if (!name || !attr_name_index)
        return NULL;
    AttributeProbe probe;
    memset(&probe, 0, sizeof probe);
    // The probe is zeroed first and the name is copied in, cut to PROBE_NAME_SIZE - 1 characters.
    dict_strlcpy(probe.record.name(), name, PROBE_NAME_SIZE);
    return (AttributeRecord *)dicttable_find(attr_name_index, &probe.record);
}

ValueRecord *dict_findvalue(uint32_t attr_code, const char *name) {
    if (!name || !value_name_index)
        return NULL;
    ValueProbe probe;
    // The first lookup uses the probe with its zeroed, empty name: a record under attr_code with
    // that name redirects the search. Its value is the attribute code to use instead, e.g. a
    // VALUE-ALIAS of code 3 to code 2 makes (3, "One") be searched as (2, "One").
    memset(&probe, 0, sizeof probe);
    probe.record.attr_code = attr_code;
    const ValueRecord *alias = (const ValueRecord *)dicttable_find(value_name_index, &probe.record);
    // Only one step of redirection is taken; the target's own alias record isn't followed.
    if (alias)
        probe.record.attr_code = (uint32_t)alias->value;
    dict_strlcpy(probe.record.name(), name, PROBE_NAME_SIZE);
    return (ValueRecord *)dicttable_find(value_name_index, &probe.record);
}

int dict_findvendor(const char *name) {
    if (!name || !vendor_name_index)
        return 0;
    VendorProbe probe;
    memset(&probe, 0, sizeof probe);
    dict_strlcpy(probe.record.name(), name, PROBE_NAME_SIZE);
    const VendorRecord *vendor =
        (const VendorRecord *)dicttable_find(vendor_name_index, &probe.record);
    // 0 answers both for an unknown name and for a vendor whose number is 0.
    return vendor ? vendor->number : 0;
}

VendorRecord *dict_findvendornum(int number) {
    if (!vendor_number_index)
        return NULL;
    VendorProbe probe;
    memset(&probe, 0, sizeof probe);
    // Only the number is set, since the vendor number index hashes and compares nothing else.
    probe.record.number = number;
    return (VendorRecord *)dicttable_find(vendor_number_index, &probe.record);
}

/* ---- release ---- */

void dict_clear(void) {
    // The tables, which release records through recordpool_free, are freed before the pool itself
    // is released.
    for (const auto &rule : index_rules) {
        dicttable_free(*rule.index);
        *rule.index = NULL;
    }
    recordpool_release(record_pool);
    record_pool = NULL;
    filestamp_clear();
    // Both caches pointed into the released pool and would dangle otherwise.
    cached_vendor = NULL;
    cached_attr = NULL;
    highest_attr_number = 0;
}
