// RADIUS dictionary library: loads a dictionary file and everything it
// includes into vendor, attribute and value indexes, stopping at the first
// malformed or conflicting line.
//
// The state is module-wide and unlocked: one load at a time, on one thread.
// Functions that can fail return 0 on success and -1 on failure; the failure's
// text is then available from dict_lasterror().
#ifndef DICTLIB_DICT_H
#define DICTLIB_DICT_H

#include <stddef.h>
#include <stdint.h>

// Longest name a record holds (plus its NUL).
#define DICT_NAME_MAX 127

// AttributeFlags: one 32-bit word, built by the ATTRIBUTE line and stored
// unchanged by dict_addattr.
typedef uint32_t AttributeFlags;
#define ATTR_FLAG_HAS_TAG 0x002u
#define ATTR_FLAG_ARRAY 0x010u
#define ATTR_FLAG_VALUES_DEFINED 0x020u
#define ATTR_FLAG_ALIAS_DEFINED 0x040u
#define ATTR_FLAG_TLV_PARENT 0x080u
#define ATTR_FLAG_SUB_TLV 0x100u
#define ATTR_FLAG_ENCRYPT_SHIFT 24
#define ATTR_FLAG_ENCRYPT_MASK 0xFF000000u

inline uint32_t attr_flags_encrypt(AttributeFlags flags) {
    return (flags & ATTR_FLAG_ENCRYPT_MASK) >> ATTR_FLAG_ENCRYPT_SHIFT;
}

// Attribute type codes (AttributeRecord::type).
enum {
    DICT_TYPE_STRING = 0,
    DICT_TYPE_INTEGER = 1,
    DICT_TYPE_IPADDR = 2,
    DICT_TYPE_DATE = 3,
    DICT_TYPE_ABINARY = 4,
    DICT_TYPE_OCTETS = 5,
    DICT_TYPE_IFID = 6,
    DICT_TYPE_IPV6ADDR = 7,
    DICT_TYPE_IPV6PREFIX = 8,
    DICT_TYPE_BYTE = 9,
    DICT_TYPE_SHORT = 10,
    DICT_TYPE_ETHER = 11,
    DICT_TYPE_SIGNED = 12,
    DICT_TYPE_COMBO_IP = 13,
    DICT_TYPE_TLV = 14,
};

// Records live in the record pool with their name (at most DICT_NAME_MAX
// characters and a NUL) stored right after the fixed fields, in the bytes
// that name() points to; they are released all at once by dict_clear.
struct VendorRecord {
    int32_t number;
    int32_t type_width;    // 1, 2 or 4
    int32_t length_width;  // 0, 1 or 2
    uint32_t continuation; // 0 or 1

    char *name() { return reinterpret_cast<char *>(this + 1); }
    const char *name() const { return reinterpret_cast<const char *>(this + 1); }
};

struct AttributeRecord {
    uint32_t code; // number | vendor << 16
    int32_t type;  // DICT_TYPE_*
    int32_t vendor;
    AttributeFlags flags;

    char *name() { return reinterpret_cast<char *>(this + 1); }
    const char *name() const { return reinterpret_cast<const char *>(this + 1); }
};

// An alias record has an empty name; its value is the code of the attribute
// whose values it uses.
struct ValueRecord {
    uint32_t attr_code; // 0 while the value is pending
    int32_t value;

    char *name() { return reinterpret_cast<char *>(this + 1); }
    const char *name() const { return reinterpret_cast<const char *>(this + 1); }
};

// Loading and release. dict_init answers 0 when the file and everything it
// includes loaded (or the previous load of them is still current), -1 at the
// first error; dict_clear releases everything a load built.
int dict_init(const char *folder, const char *file);
void dict_clear(void);
// The text of the last failure (at most 1023 characters), empty before any.
const char *dict_lasterror(void);

// Lookups over the current load; none (0 for dict_findvendor) when nothing
// matches or nothing is loaded. Names match without regard to ASCII case.
AttributeRecord *dict_findattr(const char *name);
ValueRecord *dict_findvalue(uint32_t attr_code, const char *name);
int dict_findvendor(const char *name);
VendorRecord *dict_findvendornum(int number);

#endif
