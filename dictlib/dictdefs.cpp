// Definitions: one VENDOR, ATTRIBUTE or VALUE line turned into a record in
// the indexes, with the checks that do not depend on where the line stands.
#include "dictlib/dictalloc.h"
#include "dictlib/dictint.h"

#include <string.h>

// Highest explicit number of a vendor-0 attribute; a number of -1 takes the one after it.
int highest_attr_number = 0;
// Reused by dict_addattr while its number matches, even after a later vendor took that number.
VendorRecord *cached_vendor = NULL;
// Reused by dict_addvalue while its name matches under ASCII case, even after a redefinition.
AttributeRecord *cached_attr = NULL;
// Values whose attribute was not defined yet, newest first.
PendingValue *pending_values = NULL;

int dict_addvendor(const char *name, int number) {
    // Only the upper bound is checked: zero and negative numbers pass.
    if (number > 65535) {
        dict_seterror("dict_addvendor: Cannot handle vendor ID larger than 65535");
        return -1;
    }
    size_t length = strlen(name);
    if (length > DICT_NAME_MAX) {
        dict_seterror("dict_addvendor: vendor name too long");
        return -1;
    }
    VendorRecord *vendor = record_new<VendorRecord>(name, length);
    if (!vendor) {
        dict_seterror("dict_addvendor: out of memory");
        return -1;
    }
    // Defaults for a new vendor; a repetition keeps the first record's fields, however they were
    // changed since.
    vendor->number = number;
    vendor->type_width = 1;
    vendor->length_width = 1;
    vendor->continuation = 0;

    // Refused both for a held name (ASCII case ignored) and when the index cannot grow; the find
    // tells the two apart.
    if (!dicttable_insert(vendor_name_index, vendor)) {
        const VendorRecord *held = (const VendorRecord *)dicttable_find(vendor_name_index, vendor);
        if (!held) {
            dict_seterror("dict_addvendor: Failed inserting vendor name %s", name);
            return -1;
        }
        if (held->number != number) {
            dict_seterror("dict_addvendor: Duplicate vendor name %s", name);
            return -1;
        }
        recordpool_free(vendor); // a repetition: the first definition stays
        return 0;
    }
    // Replace: a vendor reusing a number takes it over, while the older name still finds it by
    // name.
    if (!dicttable_replace(vendor_number_index, vendor)) {
        dict_seterror("dict_addvendor: Failed inserting vendor %s", name);
        return -1;
    }
    return 0;
}

int dict_addattr(const char *name, int vendor, int type, int number, AttributeFlags flags) {
    size_t length = strlen(name);
    if (length > DICT_NAME_MAX) {
        dict_seterror("dict_addattr: attribute name too long");
        return -1;
    }
    // A defined name with -1 returns 0, leaving its type and flags untouched.
    if (number == -1) {
        if (dict_findattr(name))
            return 0;
        // Wraps like the 32-bit number it is; a wrapped result fails below.
        highest_attr_number = (int)((uint32_t)highest_attr_number + 1u);
        number = highest_attr_number;
    } else if (vendor == 0 && number > highest_attr_number) {
        highest_attr_number = number;
    }
    if (number < 0) {
        dict_seterror("dict_addattr: ATTRIBUTE has invalid number (less than zero)");
        return -1;
    }
    if (number >= 65536) {
        dict_seterror("dict_addattr: ATTRIBUTE has invalid number (larger than 65535).");
        return -1;
    }
    // Checked in this order, so a line breaking several rules reports the first.
    if (vendor != 0) {
        bool encrypted = attr_flags_encrypt(flags) != 0;
        if ((flags & ATTR_FLAG_SUB_TLV) && encrypted) {
            dict_seterror("Sub-TLV's cannot be encrypted");
            return -1;
        }
        if ((flags & ATTR_FLAG_TLV_PARENT) && encrypted) {
            dict_seterror("TLV's cannot be encrypted");
            return -1;
        }
        if ((flags & ATTR_FLAG_SUB_TLV) && (flags & ATTR_FLAG_HAS_TAG)) {
            dict_seterror("Sub-TLV's cannot have a tag");
            return -1;
        }
        if ((flags & ATTR_FLAG_TLV_PARENT) && (flags & ATTR_FLAG_HAS_TAG)) {
            dict_seterror("TLV's cannot have a tag");
            return -1;
        }
        if (!cached_vendor || cached_vendor->number != vendor)
            cached_vendor = dict_findvendornum(vendor);
        if (!cached_vendor) {
            dict_seterror("dict_addattr: Unknown vendor");
            return -1;
        }
        // One-byte vendor types bound numbers at 255 except for sub-TLVs; wider vendors are bound
        // only by 65535.
        if (cached_vendor->type_width == 1 && number >= 256 && !(flags & ATTR_FLAG_SUB_TLV)) {
            dict_seterror("dict_addattr: ATTRIBUTE has invalid number (larger than 255).");
            return -1;
        }
    }

    AttributeRecord *attr = record_new<AttributeRecord>(name, length);
    if (!attr) {
        dict_seterror("dict_addattr: out of memory");
        return -1;
    }
    // E.g. vendor 9, number 255 gives 0x900FF.
    attr->code = dict_attr_code(number, vendor);
    attr->type = type;
    attr->vendor = vendor;
    attr->flags = flags;

    if (!dicttable_insert(attr_name_index, attr)) {
        AttributeRecord *held = (AttributeRecord *)dicttable_find(attr_name_index, attr);
        // Another code under this name, from a new number or another vendor, is a conflict; the
        // same code is a redefinition.
        if (held && held->code != attr->code) {
            dict_seterror("dict_addattr: Duplicate attribute name %s", name);
            return -1;
        }
        // A redefinition: the new record takes the place of the old one.
        if (held)
            dicttable_delete(attr_code_index, held);
        if (!dicttable_replace(attr_name_index, attr)) {
            dict_seterror("dict_addattr: Internal error storing attribute %s", name);
            return -1;
        }
    }
    // Replace: a second name for an existing code takes the code over; both names stay in the name
    // index.
    if (!dicttable_replace(attr_code_index, attr)) {
        dict_seterror("dict_addattr: Failed inserting attribute name %s", name);
        return -1;
    }
    return 0;
}

int dict_addvalue(const char *name, const char *attribute, int value) {
    size_t length = strlen(name);
    if (length == 0) {
        dict_seterror("dict_addvalue: empty names are not permitted");
        return -1;
    }
    if (length > DICT_NAME_MAX) {
        dict_seterror("dict_addvalue: value name too long");
        return -1;
    }
    // Allocated before the lookup so a pending entry can hold it.
    ValueRecord *record = record_new<ValueRecord>(name, length);
    if (!record) {
        dict_seterror("dict_addvalue: out of memory");
        return -1;
    }
    record->attr_code = 0;
    record->value = value;

    if (!cached_attr || dict_strcasecmp(cached_attr->name(), attribute) != 0)
        cached_attr = dict_findattr(attribute);
    AttributeRecord *attr = cached_attr;

    if (!attr) {
        // Attached by dict_init once the whole load has been read.
        PendingValue *pending = (PendingValue *)dict_calloc(1, sizeof(PendingValue));
        if (!pending) {
            dict_seterror("dict_addvalue: out of memory");
            return -1;
        }
        // A longer name is stored cut and marked.
        if (dict_strlcpy(pending->attr_name, attribute, sizeof pending->attr_name) >=
            sizeof pending->attr_name)
            pending->attr_name_cut = 1;
        pending->value = record;
        // Pushed at the head.
        pending->next = pending_values;
        pending_values = pending;
        return 0;
    }

    if (attr->flags & ATTR_FLAG_ALIAS_DEFINED) {
        dict_seterror("dict_addvalue: Cannot add VALUE for ATTRIBUTE \"%s\": It already has a "
                      "VALUE-ALIAS",
                      attribute);
        return -1;
    }
    record->attr_code = attr->code;
    // Byte and short check only the upper bound, so negative values pass.
    switch (attr->type) {
    case DICT_TYPE_INTEGER:
    case DICT_TYPE_OCTETS:
        break;
    case DICT_TYPE_BYTE:
        if (value > 255) {
            dict_seterror(
                "dict_addvalue: ATTRIBUTEs of type 'byte' cannot have VALUEs larger than 255");
            return -1;
        }
        break;
    case DICT_TYPE_SHORT:
        if (value > 65535) {
            dict_seterror(
                "dict_addvalue: ATTRIBUTEs of type 'short' cannot have VALUEs larger than 65535");
            return -1;
        }
        break;
    // Any other type refuses values; ?Unknown? names the codes TypeNames lacks.
    default:
        dict_seterror("dict_addvalue: VALUEs cannot be defined for attributes of type '%s'",
                      dict_numtoname(TypeNames, attr->type, "?Unknown?"));
        return -1;
    }
    // Set after the type check but before the insert, so a duplicate refused below keeps the mark.
    attr->flags |= ATTR_FLAG_VALUES_DEFINED;

    if (!dicttable_insert(value_name_index, record)) {
        const ValueRecord *held = dict_findvalue(record->attr_code, name);
        // An equal value is a repetition; anything else, even a null find after an insert refused
        // for memory, is a duplicate.
        if (held && held->value == value) {
            recordpool_free(record); // a repetition: the first definition stays
            return 0;
        }
        dict_seterror("dict_addvalue: Duplicate value name %s for attribute %s", name, attribute);
        return -1;
    }
    // Replace: a later name for the same value takes the number over; the earlier name stays
    // findable by name.
    if (!dicttable_replace(value_number_index, record)) {
        dict_seterror("dict_addvalue: Failed inserting value %s", name);
        return -1;
    }
    return 0;
}
