// Line processors: check the form of an ATTRIBUTE, VALUE, VALUE-ALIAS or
// VENDOR line and hand what it describes to the definitions.
#include "dictlib/dictint.h"

#include <string.h>

// Reads an unsigned decimal or 0x-prefixed hexadecimal number; there is no sign and no octal, and
// every character must be a digit of the chosen base or the call returns 0. For example, "0x1F"
// gives 1*16+15 = 31, "019" gives 19, and "4294967295" wraps to 0xFFFFFFFF, which is stored as -1.
int dict_parsenum(const char *text, int *out) {
    const char *p = text;
    uint32_t base = 10;
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
        base = 16;
        p += 2;
    }
    uint32_t value = 0;
    for (; *p; p++) {
        unsigned char c = (unsigned char)*p;
        if (c >= 'A' && c <= 'Z')
            c = (unsigned char)(c - 'A' + 'a');
        uint32_t digit;
        if (c >= '0' && c <= '9')
            digit = (uint32_t)(c - '0');
        else if (c >= 'a' && c <= 'f')
            digit = (uint32_t)(c - 'a' + 10);
        else
            return 0;
        if (digit >= base)
            return 0;
        value = value * base + digit; // wraps like the 32-bit number it is
    }
    *out = (int)value;
    return 1;
}

// Puts the file and line in front of the text a definition left.
static int wrap_definition_error(const char *path, int line) {
    // The old text is copied out first because dict_seterror replaces the last error while it
    // formats the new one.
    char text[DICT_ERROR_SIZE];
    dict_strlcpy(text, dict_lasterror(), sizeof text);
    dict_seterror("dict_init: %s[%d]: %s", path, line, text);
    return -1;
}

// Reads an optionally signed number with an automatic base (0x hexadecimal,
// leading 0 octal), saturating at the 32-bit limits. Returns the position of
// the first character that is not part of the number.
static const char *parse_auto_base(const char *text, int32_t *out) {
    const char *p = text;
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        p++;
    }
    int base = 10;
    // Hexadecimal needs a hex digit after the 0x. For example, "0xg" is read in base 8: the
    // leading '0' is the number, and the scan stops at 'x' because its digit 33 is not below 8, so
    // the result is 0 and the returned position points at "xg".
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X') &&
        ((p[2] >= '0' && p[2] <= '9') || (p[2] >= 'a' && p[2] <= 'f') ||
         (p[2] >= 'A' && p[2] <= 'F'))) {
        base = 16;
        p += 2;
    } else if (p[0] == '0') {
        base = 8;
    }
    const char *digits_start = p;
    long long magnitude = 0;
    for (;; p++) {
        int digit;
        if (*p >= '0' && *p <= '9')
            digit = *p - '0';
        else if (*p >= 'a' && *p <= 'z')
            digit = *p - 'a' + 10;
        else if (*p >= 'A' && *p <= 'Z')
            digit = *p - 'A' + 10;
        else
            break;
        if (digit >= base)
            break;
        // Once the magnitude passes 0x80000000, digits are still consumed but no longer added. The
        // long long therefore cannot overflow, and the result saturates below.
        if (magnitude <= 0x80000000LL)
            magnitude = magnitude * base + digit;
    }
    if (p == digits_start) { // no number at all: nothing is taken
        *out = 0;
        return text;
    }
    // For example, "-2147483648" and "-99999999999" both give INT32_MIN, and "2147483648" gives
    // INT32_MAX.
    if (negative)
        *out = magnitude >= 0x80000000LL ? INT32_MIN : (int32_t)-magnitude;
    else
        *out = magnitude > 0x7FFFFFFFLL ? INT32_MAX : (int32_t)magnitude;
    return p;
}

// These are the types whose ATTRIBUTE line may carry the "array" option.
static bool type_takes_array(int type) {
    return type == DICT_TYPE_INTEGER || type == DICT_TYPE_IPADDR || type == DICT_TYPE_DATE ||
           type == DICT_TYPE_BYTE || type == DICT_TYPE_SHORT;
}

// Expects the name, the number, the type name and an optional comma-separated option list. The
// list in words[3] is cut in place, each comma becoming a NUL, so the caller's line buffer is
// changed.
int dict_parse_attribute(const char *path, int line, int vendor, AttributeRecord *tlv_parent,
                         char **words, int count) {
    if (count != 3 && count != 4) {
        dict_seterror("dict_init: %s[%d]: invalid ATTRIBUTE line", path, line);
        return -1;
    }
    int number;
    if (!dict_parsenum(words[1], &number)) {
        dict_seterror("dict_init: %s[%d]: invalid value", path, line);
        return -1;
    }
    int type = dict_nametonum(TypeNames, words[2], -1);
    if (type < 0) {
        dict_seterror("dict_init: %s[%d]: invalid type \"%s\"", path, line, words[2]);
        return -1;
    }

    AttributeFlags flags = 0;
    if (count == 4) {
        char *p = words[3];
        // An empty option between two commas is rejected as unknown. A trailing comma just ends
        // the loop, because p then points at the terminating NUL.
        while (*p) {
            char *option = p;
            char *comma = strchr(p, ',');
            if (comma) {
                *comma = '\0';
                p = comma + 1;
            } else {
                p = option + strlen(option);
            }
            if (strcmp(option, "has_tag") == 0 || strcmp(option, "has_tag=1") == 0) {
                flags |= ATTR_FLAG_HAS_TAG;
            } else if (strncmp(option, "encrypt=", 8) == 0) {
                int32_t method;
                const char *rest = parse_auto_base(option + 8, &method);
                if (*rest) {
                    dict_seterror("dict_init: %s[%d] invalid option %s", path, line, option);
                    return -1;
                }
                // Only the low 8 bits of the method are kept. For example, encrypt=0x102 gives
                // method 2 and encrypt=-1 gives 0xFF.
                flags = attr_flags_with_encrypt(flags, (uint32_t)method & 0xFFu);
            } else if (strcmp(option, "array") == 0) {
                flags |= ATTR_FLAG_ARRAY;
                // The type is already known at this point, so "array" is checked as soon as it is
                // seen rather than after the whole list.
                if (!type_takes_array(type)) {
                    dict_seterror(
                        "dict_init: %s[%d] Only IP addresses can have the \"array\" flag set.",
                        path, line);
                    return -1;
                }
            } else {
                dict_seterror("dict_init: %s[%d]: unknown option \"%s\"", path, line, option);
                return -1;
            }
        }
    }

    // This check runs after all the options, so its result does not depend on where has_tag
    // appears in the list.
    if ((flags & ATTR_FLAG_HAS_TAG) && type != DICT_TYPE_STRING && type != DICT_TYPE_INTEGER) {
        dict_seterror("dict_init: %s[%d]: Attributes of type %s cannot be tagged.", path, line,
                      dict_numtoname(TypeNames, type, "?Unknown?"));
        return -1;
    }
    if (type == DICT_TYPE_TLV)
        flags |= ATTR_FLAG_TLV_PARENT;
    // Inside BEGIN-TLV the number must fit in one byte and no encryption is allowed, because the
    // number is moved up next to the parent's code.
    if (tlv_parent) {
        if (number < 1 || number > 255) {
            dict_seterror("dict_init: %s[%d]: sub-tlv's cannot have value > 255", path, line);
            return -1;
        }
        if (attr_flags_encrypt(flags) != 0) {
            dict_seterror("dict_init: %s[%d]: sub-tlv's cannot be encrypted", path, line);
            return -1;
        }
        // The sub-number is shifted up by 8 and ORed with the parent's low 16 bits. For example,
        // parent code 3 with sub-number 1 gives 0x103.
        number = (int)(((uint32_t)number << 8) | (tlv_parent->code & 0xFFFFu));
        flags |= ATTR_FLAG_SUB_TLV;
    }
    // An error left by dict_addattr gets the file and line put in front of it.
    if (dict_addattr(words[0], vendor, type, number, flags) < 0)
        return wrap_definition_error(path, line);
    return 0;
}

// Takes the attribute name, the value name and the number, and passes them to dict_addvalue with
// the value name first. Lines for Server-Config are skipped and still count as success.
int dict_parse_value(const char *path, int line, char **words, int count) {
    if (count != 3) {
        dict_seterror("dict_init: %s[%d]: invalid VALUE line", path, line);
        return -1;
    }
    if (dict_strcasecmp(words[0], "Server-Config") == 0)
        return 0;
    int number;
    if (!dict_parsenum(words[2], &number)) {
        dict_seterror("dict_init: %s[%d]: invalid value", path, line);
        return -1;
    }
    if (dict_addvalue(words[1], words[0], number) < 0)
        return wrap_definition_error(path, line);
    return 0;
}

// Makes words[0] use the values of words[1]. An alias is refused if the aliasing attribute already
// has values or an alias, or if the target has no values, has its own alias, or has a different
// type.
int dict_parse_valuealias(const char *path, int line, char **words, int count) {
    if (count != 2) {
        dict_seterror("dict_init: %s[%d]: invalid VALUE-ALIAS line", path, line);
        return -1;
    }
    AttributeRecord *attr = dict_findattr(words[0]);
    if (!attr) {
        dict_seterror("dict_init: %s[%d]: ATTRIBUTE \"%s\" does not exist", path, line, words[0]);
        return -1;
    }
    if (attr->flags & ATTR_FLAG_VALUES_DEFINED) {
        dict_seterror("dict_init: %s[%d]: Cannot add VALUE-ALIAS to ATTRIBUTE \"%s\" with "
                      "pre-existing VALUE",
                      path, line, words[0]);
        return -1;
    }
    if (attr->flags & ATTR_FLAG_ALIAS_DEFINED) {
        dict_seterror("dict_init: %s[%d]: Cannot add VALUE-ALIAS to ATTRIBUTE \"%s\" with "
                      "pre-existing VALUE-ALIAS",
                      path, line, words[0]);
        return -1;
    }
    const AttributeRecord *target = dict_findattr(words[1]);
    if (!target) {
        dict_seterror("dict_init: %s[%d]: Cannot find ATTRIBUTE \"%s\" for alias", path, line,
                      words[1]);
        return -1;
    }
    if (!(target->flags & ATTR_FLAG_VALUES_DEFINED)) {
        dict_seterror("dict_init: %s[%d]: VALUE-ALIAS cannot refer to ATTRIBUTE %s: It has no "
                      "values",
                      path, line, words[1]);
        return -1;
    }
    if (target->flags & ATTR_FLAG_ALIAS_DEFINED) {
        dict_seterror("dict_init: %s[%d]: Cannot add VALUE-ALIAS to ATTRIBUTE \"%s\" which itself "
                      "has a VALUE-ALIAS",
                      path, line, words[1]);
        return -1;
    }
    if (attr->type != target->type) {
        dict_seterror("dict_init: %s[%d]: Cannot add VALUE-ALIAS between attributes of differing "
                      "type",
                      path, line);
        return -1;
    }
    // The alias record has an empty name. Its attr_code is the aliasing attribute's code and its
    // value holds the target's code.
    ValueRecord *alias = record_new<ValueRecord>("", 0);
    if (!alias) {
        dict_seterror("dict_addvalue: out of memory");
        return -1;
    }
    alias->attr_code = attr->code;
    alias->value = (int32_t)target->code;
    if (!dicttable_insert(value_name_index, alias)) {
        dict_seterror("dict_init: %s[%d]: Error create alias", path, line);
        // On a failed insert the record goes back to the pool, and the flag below stays clear, so
        // no alias is recorded.
        recordpool_free(alias);
        return -1;
    }
    attr->flags |= ATTR_FLAG_ALIAS_DEFINED;
    return 0;
}

// These vendor numbers get a format when the VENDOR line gives none; any other number gets no
// format.
static const char *default_vendor_format(int number) {
    switch (number) {
    case 429:
        return "format=4,0";
    case 4846:
        return "format=2,1";
    case 8164:
        return "format=2,2";
    default:
        return NULL;
    }
}

static bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// Expects the name, the number and an optional "format=T,L[,c]". Only the leading digits of the
// number are read, so "9abc" gives 9.
int dict_parse_vendor(const char *path, int line, char **words, int count) {
    if (count != 2 && count != 3) {
        dict_seterror("dict_init: %s[%d] invalid VENDOR entry", path, line);
        return -1;
    }
    if (!is_digit(words[1][0])) {
        dict_seterror("dict_init: %s[%d]: invalid value", path, line);
        return -1;
    }
    uint32_t value = 0;
    for (const char *p = words[1]; is_digit(*p); p++)
        value = value * 10u + (uint32_t)(*p - '0'); // wraps like the 32-bit number it is
    int number = (int)value;
    // The vendor is defined before its format is checked, so a bad format returns -1 with the
    // vendor already added.
    if (dict_addvendor(words[0], number) < 0)
        return wrap_definition_error(path, line);

    const char *format = count == 3 ? words[2] : default_vendor_format(number);
    if (!format)
        return 0;
    // The "format=" prefix is matched without regard to case, but the trailing "c" must be
    // lowercase.
    if (dict_strncasecmp(format, "format=", 7) != 0) {
        dict_seterror("dict_init: %s[%d]: Invalid format for VENDOR.  Expected \"format=\", got "
                      "\"%s\"",
                      path, line, format);
        return -1;
    }
    const char *text = format + 7;
    // The text must be exactly one digit, a comma and one digit, optionally followed by ",c". For
    // example, "2,1" gives type width 2, length width 1 and no continuation, while "1,1,c" sets
    // continuation.
    bool well_formed = is_digit(text[0]) && text[1] == ',' && is_digit(text[2]) &&
                       (text[3] == '\0' || (text[3] == ',' && text[4] == 'c' && text[5] == '\0'));
    if (!well_formed) {
        dict_seterror("dict_init: %s[%d]: Invalid format for VENDOR.  Expected text like \"1,1\", "
                      "got \"%s\"",
                      path, line, text);
        return -1;
    }
    // The vendor record is fetched again by number so that its widths can be filled in.
    VendorRecord *vendor = dict_findvendornum(number);
    if (!vendor) {
        dict_seterror("dict_init: %s[%d]: Failed adding format for VENDOR", path, line);
        return -1;
    }
    int type_width = text[0] - '0';
    int length_width = text[2] - '0';
    if (type_width != 1 && type_width != 2 && type_width != 4) {
        dict_seterror("dict_init: %s[%d]: invalid type value %d for VENDOR", path, line,
                      type_width);
        return -1;
    }
    if (length_width != 0 && length_width != 1 && length_width != 2) {
        dict_seterror("dict_init: %s[%d]: invalid length value %d for VENDOR", path, line,
                      length_width);
        return -1;
    }
    vendor->type_width = type_width;
    vendor->length_width = length_width;
    // The continuation flag is set only by the ",c" suffix accepted above.
    vendor->continuation = text[3] == ',' ? 1 : 0;
    return 0;
}
