// Definitions called directly: vendors, attributes and values with their
// checks, caches, highest attribute number and pending values.
#include "dictlib/dictint.h"
#include "dictlib/dicttest_util.h"

#include <functional>
#include <string>

namespace {

// The indexes without a load, as dict_init creates them.
class DictDefsTest : public dicttest::DictTest {
protected:
    // Creates the indexes the definitions insert into; dict_create_indexes answers 1 when it
    // succeeds.
    void SetUp() override {
        DictTest::SetUp();
        ASSERT_EQ(dict_create_indexes(), 1);
    }
    void TearDown() override {
        // Pending entries are heap blocks outside the record pool, and nothing attaches them here,
        // so they are freed one by one.
        while (pending_values) {
            PendingValue *next = pending_values->next;
            dict_free(pending_values);
            pending_values = next;
        }
        DictTest::TearDown();
    }
    // The call fails with exactly this text.
    void expect_error(int result, const char *message) {
        EXPECT_EQ(result, -1);
        EXPECT_STREQ(dict_lasterror(), message);
    }
};

// The longest name a record holds, DICT_NAME_MAX characters, and one character more.
const std::string name127(127, 'v');
const std::string name128(128, 'v');

// Only the vendor number's upper bound is checked, so 0 and -5 load; a new vendor carries one-byte
// type and length fields and no continuation.
TEST_F(DictDefsTest, VendorNumbersAndNames) {
    EXPECT_EQ(dict_addvendor("Big", 65535), 0);
    expect_error(dict_addvendor("Bigger", 65536),
                 "dict_addvendor: Cannot handle vendor ID larger than 65535");
    EXPECT_EQ(dict_addvendor("Zero", 0), 0);
    EXPECT_EQ(dict_addvendor("Negative", -5), 0);
    EXPECT_EQ(dict_addvendor(name127.c_str(), 1), 0);
    expect_error(dict_addvendor(name128.c_str(), 2), "dict_addvendor: vendor name too long");
    VendorRecord *big = dict_findvendornum(65535);
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->type_width, 1);
    EXPECT_EQ(big->length_width, 1);
    EXPECT_EQ(big->continuation, 0u);
}

TEST_F(DictDefsTest, ARecordIsItsFixedFieldsThenItsNameInThePool) {
    // Defining the first record opens the pool's first page, so each measured record below starts
    // on that same page.
    ASSERT_EQ(dict_addattr("Attr", 0, DICT_TYPE_INTEGER, 5, 0), 0); // the pool's first page
    // Each record takes its fixed fields and its name with the NUL, rounded
    // up to 8 bytes, and nothing more.
    const struct {
        const char *what;
        // Returns null when the definition fails, which the assertion below catches.
        std::function<const char *()> define; // the new record's name, as found
        // Worked: the vendor is 16 fixed bytes plus 13 for Acme-Widgets and its NUL, 29, rounded
        // to 32; the attribute is 16 plus 11, 27, also 32; the value is 8 plus 8 for Value-1,
        // exactly 16.
        ptrdiff_t fixed, taken;
    } cases[] = {
        {"vendor",
         [] { return dict_addvendor("Acme-Widgets", 9) ? nullptr : dict_findvendornum(9)->name(); },
         16, 32},
        {"attribute",
         [] {
             return dict_addattr("Other-Attr", 0, DICT_TYPE_INTEGER, 6, 0)
                        ? nullptr
                        : dict_findattr("Other-Attr")->name();
         },
         16, 32},
        {"value",
         [] {
             return dict_addvalue("Value-1", "Attr", 1) ? nullptr
                                                        : dict_findvalue(5, "Value-1")->name();
         },
         8, 16},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The page's next free byte before the definition; the index entries the definition makes
        // take nothing from it, as taken shows.
        const char *start = record_pool->current->next_free;
        const char *name = c.define();
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name - start, c.fixed);
        EXPECT_EQ(record_pool->current->next_free - start, c.taken);
    }
}

// ACME with the same number is a repetition, so the first record and its widened type width stay;
// acme with number 10 is a conflict and indexes nothing under 10.
TEST_F(DictDefsTest, VendorRepetitionKeepsTheFirstAndAConflictFails) {
    ASSERT_EQ(dict_addvendor("Acme", 9), 0);
    VendorRecord *first = dict_findvendornum(9);
    first->type_width = 2; // as a format would have set it
    EXPECT_EQ(dict_addvendor("ACME", 9), 0);
    EXPECT_EQ(dict_findvendornum(9), first);
    EXPECT_EQ(dict_findvendornum(9)->type_width, 2);
    expect_error(dict_addvendor("acme", 10), "dict_addvendor: Duplicate vendor name acme");
    EXPECT_EQ(dict_findvendornum(10), nullptr);
}

// The number index is replaced, so 9 names the later vendor, while the name index keeps both
// names.
TEST_F(DictDefsTest, ASecondNameForAVendorNumberTakesTheNumber) {
    ASSERT_EQ(dict_addvendor("Old", 9), 0);
    ASSERT_EQ(dict_addvendor("New", 9), 0);
    EXPECT_STREQ(dict_findvendornum(9)->name(), "New");
    EXPECT_EQ(dict_findvendor("Old"), 9);
    EXPECT_EQ(dict_findvendor("New"), 9);
}

// For vendor 0 the code is the number itself, and the range is 0 to 65535.
TEST_F(DictDefsTest, AttributeNumbersOfVendorZero) {
    EXPECT_EQ(dict_addattr("Zero", 0, DICT_TYPE_INTEGER, 0, 0), 0);
    EXPECT_EQ(dict_addattr("Top", 0, DICT_TYPE_INTEGER, 65535, 0), 0);
    expect_error(dict_addattr("Negative", 0, DICT_TYPE_INTEGER, -2, 0),
                 "dict_addattr: ATTRIBUTE has invalid number (less than zero)");
    expect_error(dict_addattr("Huge", 0, DICT_TYPE_INTEGER, 65536, 0),
                 "dict_addattr: ATTRIBUTE has invalid number (larger than 65535).");
    EXPECT_EQ(dict_addattr(name127.c_str(), 0, DICT_TYPE_INTEGER, 5, 0), 0);
    expect_error(dict_addattr(name128.c_str(), 0, DICT_TYPE_INTEGER, 6, 0),
                 "dict_addattr: attribute name too long");
    AttributeRecord *top = dict_findattr("Top");
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->code, 65535u);
    EXPECT_EQ(top->vendor, 0);
}

// Each case clears every earlier check to reach its own message; the 70000 case fails on the 65535
// range, which is checked before any vendor rule, though its tag is set too.
TEST_F(DictDefsTest, VendorAttributeChecksInOrder) {
    const AttributeFlags encrypted = attr_flags_with_encrypt(0, 1);
    struct Case {
        AttributeFlags flags;
        int vendor;
        int number;
        const char *message;
    } cases[] = {
        {ATTR_FLAG_SUB_TLV | ATTR_FLAG_HAS_TAG | encrypted, 77, 1, "Sub-TLV's cannot be encrypted"},
        {ATTR_FLAG_TLV_PARENT | ATTR_FLAG_HAS_TAG | encrypted, 77, 1, "TLV's cannot be encrypted"},
        {ATTR_FLAG_SUB_TLV | ATTR_FLAG_TLV_PARENT | ATTR_FLAG_HAS_TAG, 77, 1,
         "Sub-TLV's cannot have a tag"},
        {ATTR_FLAG_TLV_PARENT | ATTR_FLAG_HAS_TAG, 77, 1, "TLV's cannot have a tag"},
        {0, 77, 1, "dict_addattr: Unknown vendor"},
        {0, 9, 256, "dict_addattr: ATTRIBUTE has invalid number (larger than 255)."},
        {ATTR_FLAG_HAS_TAG, 9, 70000,
         "dict_addattr: ATTRIBUTE has invalid number (larger than 65535)."},
    };
    ASSERT_EQ(dict_addvendor("Narrow", 9), 0);
    for (const Case &c : cases)
        expect_error(dict_addattr("X", c.vendor, DICT_TYPE_TLV, c.number, c.flags), c.message);
    // No case stored anything, since every check comes before the record is made.
    EXPECT_EQ(dict_findattr("X"), nullptr);
}

TEST_F(DictDefsTest, VendorTypeWidthBoundsTheNumber) {
    // Widths are set by hand after each definition, as dict_addvendor always starts them at one.
    ASSERT_EQ(dict_addvendor("Narrow", 9), 0);
    ASSERT_EQ(dict_addvendor("Wide", 10), 0);
    dict_findvendornum(10)->type_width = 2;
    ASSERT_EQ(dict_addvendor("Widest", 11), 0);
    dict_findvendornum(11)->type_width = 4;
    EXPECT_EQ(dict_addattr("N255", 9, DICT_TYPE_INTEGER, 255, 0), 0);
    // 0x305 is 773, above 255, but a sub-TLV is exempt from the one-byte bound.
    EXPECT_EQ(dict_addattr("NSub", 9, DICT_TYPE_INTEGER, 0x305, ATTR_FLAG_SUB_TLV), 0);
    EXPECT_EQ(dict_addattr("W256", 10, DICT_TYPE_INTEGER, 256, 0), 0);
    EXPECT_EQ(dict_addattr("W65535", 10, DICT_TYPE_INTEGER, 65535, 0), 0);
    EXPECT_EQ(dict_addattr("X65535", 11, DICT_TYPE_INTEGER, 65535, 0), 0);
    // Codes pack the vendor above the number: 10 << 16 | 65535 is 0xAFFFF.
    EXPECT_EQ(dict_findattr("W65535")->code, 0xAFFFFu);
    EXPECT_EQ(dict_findattr("N255")->code, 0x900FFu);
    // Without a vendor, a tlv may be encrypted and tagged as far as the definition goes.
    EXPECT_EQ(dict_addattr("Plain-Tlv", 0, DICT_TYPE_TLV, 40,
                           ATTR_FLAG_TLV_PARENT | attr_flags_with_encrypt(0, 2)),
              0);
}

TEST_F(DictDefsTest, VendorCacheAnswersForItsNumber) {
    ASSERT_EQ(dict_addvendor("Narrow", 9), 0);
    ASSERT_EQ(dict_addattr("A1", 9, DICT_TYPE_INTEGER, 1, 0), 0);
    VendorRecord *narrow = cached_vendor;
    ASSERT_NE(narrow, nullptr);
    // A later vendor takes number 9 with a wider type; the cached record still answers.
    ASSERT_EQ(dict_addvendor("Wide", 9), 0);
    dict_findvendornum(9)->type_width = 2;
    // The cache still matches number 9, so Narrow's one-byte width bounds 300 although the indexed
    // vendor is two bytes wide.
    expect_error(dict_addattr("A2", 9, DICT_TYPE_INTEGER, 300, 0),
                 "dict_addattr: ATTRIBUTE has invalid number (larger than 255).");
    EXPECT_EQ(cached_vendor, narrow);
}

TEST_F(DictDefsTest, NextFreeNumber) {
    for (int i = 1; i <= 200; i++)
        ASSERT_EQ(dict_addattr(("A" + std::to_string(i)).c_str(), 0, DICT_TYPE_INTEGER, i, 0), 0);
    // 200 explicit numbers raise the highest to 200, so the first two automatic numbers are 201
    // and 202.
    ASSERT_EQ(dict_addattr("Auto1", 0, DICT_TYPE_INTEGER, -1, 0), 0);
    ASSERT_EQ(dict_addattr("Auto2", 0, DICT_TYPE_STRING, -1, 0), 0);
    EXPECT_EQ(dict_findattr("Auto1")->code, 201u);
    EXPECT_EQ(dict_findattr("Auto2")->code, 202u);
    // An existing name with -1 changes nothing, whatever type it names.
    EXPECT_EQ(dict_addattr("A5", 0, DICT_TYPE_STRING, -1, ATTR_FLAG_HAS_TAG), 0);
    EXPECT_EQ(dict_findattr("A5")->type, DICT_TYPE_INTEGER);
    EXPECT_EQ(dict_findattr("A5")->flags, 0u);
    EXPECT_EQ(highest_attr_number, 202);
    // A refused number still raises the highest number; vendors do not.
    EXPECT_EQ(dict_addattr("TooBig", 0, DICT_TYPE_INTEGER, 70000, 0), -1);
    ASSERT_EQ(dict_addvendor("V", 5), 0);
    dict_findvendornum(5)->type_width = 2;
    ASSERT_EQ(dict_addattr("VendorAttr", 5, DICT_TYPE_INTEGER, 65000, 0), 0);
    // 70000 was kept though refused, and vendor 5's 65000 did not count; the next automatic
    // number, 70001, is then out of range.
    EXPECT_EQ(highest_attr_number, 70000);
    expect_error(dict_addattr("Auto3", 0, DICT_TYPE_INTEGER, -1, 0),
                 "dict_addattr: ATTRIBUTE has invalid number (larger than 65535).");
    // dict_clear starts the count again: the next automatic number is 1.
    dict_clear();
    ASSERT_EQ(dict_create_indexes(), 1);
    ASSERT_EQ(dict_addattr("Fresh", 0, DICT_TYPE_INTEGER, -1, 0), 0);
    EXPECT_EQ(dict_findattr("Fresh")->code, 1u);
}

TEST_F(DictDefsTest, NextFreeNumberWrapsInsteadOfOverflowing) {
    // 0x7FFFFFFF is refused but still becomes the highest; adding one wraps to 0x80000000, a
    // negative int, so the next automatic number fails as less than zero.
    EXPECT_EQ(dict_addattr("Max", 0, DICT_TYPE_INTEGER, 0x7FFFFFFF, 0), -1);
    EXPECT_EQ(highest_attr_number, 0x7FFFFFFF);
    expect_error(dict_addattr("Next", 0, DICT_TYPE_INTEGER, -1, 0),
                 "dict_addattr: ATTRIBUTE has invalid number (less than zero)");
}

TEST_F(DictDefsTest, RedefinitionReplacesAndConflictsFail) {
    ASSERT_EQ(dict_addattr("Same", 0, DICT_TYPE_INTEGER, 20, ATTR_FLAG_HAS_TAG), 0);
    ASSERT_EQ(dict_addvalue("One", "Same", 1), 0);
    AttributeRecord *old = dict_findattr("Same");
    EXPECT_NE(old->flags & ATTR_FLAG_VALUES_DEFINED, 0u);
    // A same-code redefinition, with the name spelled in another case, makes a new record with the
    // new spelling, type and flags; the values mark is not carried over and the code index still
    // holds one entry.
    ASSERT_EQ(dict_addattr("SAME", 0, DICT_TYPE_OCTETS, 20, 0), 0);
    AttributeRecord *fresh = dict_findattr("same");
    ASSERT_NE(fresh, old);
    EXPECT_STREQ(fresh->name(), "SAME");
    EXPECT_EQ(fresh->type, DICT_TYPE_OCTETS);
    EXPECT_EQ(fresh->flags, 0u);
    EXPECT_EQ(attr_code_index->count, 1);
    // Number 21 gives another code under the same name; under vendor 5, number 20 becomes 0x50014,
    // also another code.
    expect_error(dict_addattr("Same", 0, DICT_TYPE_INTEGER, 21, 0),
                 "dict_addattr: Duplicate attribute name Same");
    ASSERT_EQ(dict_addvendor("V", 5), 0);
    expect_error(dict_addattr("Same", 5, DICT_TYPE_INTEGER, 20, 0),
                 "dict_addattr: Duplicate attribute name Same");
}

TEST_F(DictDefsTest, TwoNamesForOneCode) {
    ASSERT_EQ(dict_addattr("First", 0, DICT_TYPE_INTEGER, 30, 0), 0);
    ASSERT_EQ(dict_addattr("Second", 0, DICT_TYPE_STRING, 30, 0), 0);
    EXPECT_STREQ(dict_findattr("First")->name(), "First");
    EXPECT_STREQ(dict_findattr("Second")->name(), "Second");
    EXPECT_EQ(dict_findattr("First")->code, dict_findattr("Second")->code);
}

TEST_F(DictDefsTest, ValueNamesAndTypes) {
    ASSERT_EQ(dict_addattr("Int", 0, DICT_TYPE_INTEGER, 1, 0), 0);
    ASSERT_EQ(dict_addattr("Oct", 0, DICT_TYPE_OCTETS, 2, 0), 0);
    ASSERT_EQ(dict_addattr("Byte", 0, DICT_TYPE_BYTE, 3, 0), 0);
    ASSERT_EQ(dict_addattr("Short", 0, DICT_TYPE_SHORT, 4, 0), 0);
    ASSERT_EQ(dict_addattr("Str", 0, DICT_TYPE_STRING, 5, 0), 0);
    // dict_addattr checks no type, so 99 is taken here and refused only when a value is defined.
    ASSERT_EQ(dict_addattr("Odd", 0, 99, 6, 0), 0);
    // Byte -1 and Oct -7 pass since only upper bounds are checked; Big shows that integer takes
    // any int.
    struct Case {
        const char *attr;
        const char *name;
        int value;
        const char *message; // null: taken
    } cases[] = {
        {"Int", "", 1, "dict_addvalue: empty names are not permitted"},
        {"Int", name128.c_str(), 1, "dict_addvalue: value name too long"},
        {"Int", name127.c_str(), 1, nullptr},
        {"Int", "Big", 0x7FFFFFFF, nullptr},
        {"Oct", "Negative", -7, nullptr},
        {"Byte", "B255", 255, nullptr},
        {"Byte", "BMinus", -1, nullptr},
        {"Byte", "B256", 256,
         "dict_addvalue: ATTRIBUTEs of type 'byte' cannot have VALUEs larger than 255"},
        {"Short", "S65535", 65535, nullptr},
        {"Short", "S65536", 65536,
         "dict_addvalue: ATTRIBUTEs of type 'short' cannot have VALUEs larger than 65535"},
        {"Str", "X", 1, "dict_addvalue: VALUEs cannot be defined for attributes of type 'string'"},
        {"Odd", "X", 1,
         "dict_addvalue: VALUEs cannot be defined for attributes of type '?Unknown?'"},
    };
    for (const Case &c : cases) {
        // Marking the error text proves that a taken value leaves it untouched.
        dict_seterror("untouched");
        int result = dict_addvalue(c.name, c.attr, c.value);
        if (c.message) {
            expect_error(result, c.message);
        } else {
            EXPECT_EQ(result, 0) << c.attr << " " << c.name;
            EXPECT_STREQ(dict_lasterror(), "untouched");
            ValueRecord *value = dict_findvalue(dict_findattr(c.attr)->code, c.name);
            ASSERT_NE(value, nullptr) << c.name;
            EXPECT_EQ(value->value, c.value);
        }
    }
    // The mark is set before a failing range check too, never for other types.
    EXPECT_NE(dict_findattr("Short")->flags & ATTR_FLAG_VALUES_DEFINED, 0u);
    // Str fails the type check, which comes before the mark.
    EXPECT_EQ(dict_findattr("Str")->flags & ATTR_FLAG_VALUES_DEFINED, 0u);
}

TEST_F(DictDefsTest, ValueRepetitionsAndDuplicates) {
    ASSERT_EQ(dict_addattr("Service", 0, DICT_TYPE_INTEGER, 6, 0), 0);
    ASSERT_EQ(dict_addvalue("Login", "Service", 1), 0);
    ValueRecord *first = dict_findvalue(6, "Login");
    // Another case of both names, with the same value, is a repetition that keeps the first
    // record.
    EXPECT_EQ(dict_addvalue("LOGIN", "service", 1), 0);
    EXPECT_EQ(dict_findvalue(6, "login"), first);
    // The same name with value 2 is a duplicate.
    expect_error(dict_addvalue("login", "Service", 2),
                 "dict_addvalue: Duplicate value name login for attribute Service");
    // A new name with value 1 is taken; the name index still answers Login with the first record.
    ASSERT_EQ(dict_addvalue("Framed", "Service", 1), 0);
    EXPECT_EQ(dict_findvalue(6, "Login"), first);
    // The number now answers with the later name.
    union {
        ValueRecord record;
        char bytes[sizeof(ValueRecord) + 8];
    } probe = {};
    probe.record.attr_code = 6;
    probe.record.value = 1;
    ValueRecord *by_number = (ValueRecord *)dicttable_find(value_number_index, &probe.record);
    ASSERT_NE(by_number, nullptr);
    EXPECT_STREQ(by_number->name(), "Framed");
}

TEST_F(DictDefsTest, ValueBeforeItsAttributeIsPending) {
    // Neither attribute exists, so both values go pending and the value index stays empty.
    EXPECT_EQ(dict_addvalue("Early", "Later-Attr", 300), 0);
    // A 140-character attribute name is cut to 127 and marked.
    EXPECT_EQ(dict_addvalue("Early2", std::string(140, 'L').c_str(), 1), 0);
    ASSERT_NE(pending_values, nullptr);
    // Newest first: the second call is at the head.
    EXPECT_EQ(std::string(pending_values->attr_name), std::string(127, 'L'));
    EXPECT_STREQ(pending_values->value->name(), "Early2");
    EXPECT_EQ(pending_values->attr_name_cut, 1);
    ASSERT_NE(pending_values->next, nullptr);
    EXPECT_STREQ(pending_values->next->attr_name, "Later-Attr");
    EXPECT_EQ(pending_values->next->attr_name_cut, 0);
    EXPECT_EQ(pending_values->next->value->value, 300);
    EXPECT_EQ(pending_values->next->value->attr_code, 0u);
    EXPECT_EQ(value_name_index->count, 0);
}

TEST_F(DictDefsTest, AttributeCacheAnswersForItsName) {
    ASSERT_EQ(dict_addattr("Cached", 0, DICT_TYPE_INTEGER, 40, 0), 0);
    ASSERT_EQ(dict_addvalue("V1", "Cached", 1), 0);
    AttributeRecord *old = cached_attr;
    // The redefinition makes a new record, but V2's attribute name matches the cached one under
    // ASCII case, so the old record gets the values mark and the indexed one does not.
    ASSERT_EQ(dict_addattr("Cached", 0, DICT_TYPE_INTEGER, 40, 0), 0);
    ASSERT_EQ(dict_addvalue("V2", "CACHED", 2), 0);
    EXPECT_EQ(cached_attr, old);
    EXPECT_EQ(dict_findattr("Cached")->flags & ATTR_FLAG_VALUES_DEFINED, 0u);
}

TEST_F(DictDefsTest, AliasedAttributeTakesNoValues) {
    ASSERT_EQ(dict_addattr("Aliased", 0, DICT_TYPE_INTEGER, 50, 0), 0);
    // The alias flag is set by hand; the lookup ignores case and the message quotes the name as
    // written.
    dict_findattr("Aliased")->flags |= ATTR_FLAG_ALIAS_DEFINED;
    expect_error(dict_addvalue("X", "aliased", 1),
                 "dict_addvalue: Cannot add VALUE for ATTRIBUTE \"aliased\": It already has a "
                 "VALUE-ALIAS");
}

TEST_F(DictDefsTest, OutOfMemoryAtEachStepFailsWithItsText) {
    // No pool page yet: the records themselves cannot be had.
    dict_alloc_fail_after(0);
    expect_error(dict_addvendor("Fresh", 6), "dict_addvendor: out of memory");
    expect_error(dict_addattr("Fresh", 0, DICT_TYPE_INTEGER, 1, 0), "dict_addattr: out of memory");
    // The value fails at its record, before the attribute is looked up.
    expect_error(dict_addvalue("Fresh", "Nobody", 1), "dict_addvalue: out of memory");
    // The page only: the first index entry cannot be had.
    dict_alloc_fail_after(1);
    // The one allowed allocation opens the page, so the name insert cannot grow the index and find
    // answers null.
    expect_error(dict_addvendor("Fresh", 6), "dict_addvendor: Failed inserting vendor name Fresh");
    // The attribute's record fits on that page; its insert and the replace that follows both fail.
    expect_error(dict_addattr("Fresh", 0, DICT_TYPE_INTEGER, 1, 0),
                 "dict_addattr: Internal error storing attribute Fresh");
    // The record fits too; the pending entry's calloc is what fails, so nothing is listed.
    expect_error(dict_addvalue("Fresh", "Nobody", 1), "dict_addvalue: out of memory");
    EXPECT_EQ(pending_values, nullptr);
    // One entry: the second index fails.
    dict_alloc_fail_after(1);
    // The earlier failed vendor never reached the name index, so this name insert takes the
    // allowed allocation and the number index fails.
    expect_error(dict_addvendor("Fresh", 6), "dict_addvendor: Failed inserting vendor Fresh");
    dict_alloc_fail_after(1);
    // Likewise the name insert succeeds and the code index replace fails.
    expect_error(dict_addattr("Fresh", 0, DICT_TYPE_INTEGER, 1, 0),
                 "dict_addattr: Failed inserting attribute name Fresh");
    dict_alloc_fail_after(-1);
    ASSERT_EQ(dict_addattr("Int", 0, DICT_TYPE_INTEGER, 2, 0), 0);
    dict_alloc_fail_after(1);
    // Int exists, so the value name insert takes the allowance and the number index fails.
    expect_error(dict_addvalue("Fresh", "Int", 1), "dict_addvalue: Failed inserting value Fresh");
    // A full block in the value name index: its next entry needs memory.
    dict_alloc_fail_after(-1);
    // The Fresh entry left by the call above and these fillers make DICTTABLE_BLOCK_ENTRIES
    // entries in the value name index.
    for (int i = 1; i < DICTTABLE_BLOCK_ENTRIES; i++)
        ASSERT_EQ(dict_addvalue(("Filler-" + std::to_string(i)).c_str(), "Int", 100 + i), 0);
    dict_alloc_fail_after(0);
    // Other's record comes from the pool page, but its index entry cannot be had; with nothing
    // found, the failure reads as a duplicate.
    expect_error(dict_addvalue("Other", "Int", 2),
                 "dict_addvalue: Duplicate value name Other for attribute Int");
    dict_alloc_fail_after(-1);
}

} // namespace
