// Line processors: numbers, ATTRIBUTE options and types, VALUE, VALUE-ALIAS
// and VENDOR lines, each through a dictionary file as a user writes it.
#include "dictlib/dictint.h"
#include "dictlib/dicttest_util.h"

#include <string>

namespace {

using dicttest::DictTest;
using dicttest::with_path;

// dict_parsenum reads a leading 0 as decimal ("010" is 10) and only 0x or 0X as hex. A bare "0x"
// reads as 0. Values wrap modulo 2^32, so "4294967297" gives 1 and "0xFFFFFFFF" gives -1. Any
// sign, trailing character, blank or high byte is refused.
TEST(DictParseNumTest, DecimalHexAndWrapping) {
    // ok is the expected return of dict_parsenum and value is what it must store; value matters
    // only when ok is 1.
    struct Case {
        const char *text;
        int ok;
        int value;
    } cases[] = {
        {"0", 1, 0},           {"26", 1, 26}, {"010", 1, 10},        {"0x1A", 1, 26},
        {"0X1a", 1, 26},       {"0x", 1, 0},  {"0xFFFFFFFF", 1, -1}, {"4294967297", 1, 1},
        {"0x100000001", 1, 1}, {"-1", 0, 0},  {"+1", 0, 0},          {"1a", 0, 0},
        {"0xg", 0, 0},         {"x1", 0, 0},  {"1 ", 0, 0},          {"\xb9", 0, 0},
    };
    for (const auto &c : cases) {
        // Seeded with a number no case produces, so a refused text is shown to leave out
        // unwritten.
        int out = 12345;
        EXPECT_EQ(dict_parsenum(c.text, &out), c.ok) << c.text;
        // On failure the seed must survive; on success the parsed value replaces it.
        EXPECT_EQ(out, c.ok ? c.value : 12345) << c.text;
    }
}

// One dictionary file, the answer of dict_init and its exact last error
// ("%P" stands for the file's path; an empty message: the load passes).
struct FileCase {
    // The whole file as load reads it, line feeds included, so an error line number counts from
    // its first line.
    const char *text;
    const char *message;
};

// Runs tables of FileCase through load and compares the exact error text after with_path has put
// the loaded file's path, from top, in place of %P.
class DictLineTest : public DictTest {
protected:
    void run_cases(const FileCase *cases, size_t count) {
        for (size_t i = 0; i < count; i++) {
            const FileCase &c = cases[i];
            // Each case starts from an empty dictionary, or the duplicate-name cases would collide
            // with names from earlier cases.
            dict_clear();
            // Seeding the error means a failing load that sets no message shows "no error" instead
            // of passing on stale text from the case before.
            dict_seterror("no error");
            int result = load(c.text);
            if (c.message[0] == '\0') {
                EXPECT_EQ(result, 0) << c.text << "\n" << dict_lasterror();
            } else {
                EXPECT_EQ(result, -1) << c.text;
                EXPECT_EQ(std::string(dict_lasterror()), with_path(c.message, top())) << c.text;
            }
        }
    }
};

// Option words after the type are comma separated and case-sensitive, while type words are not
// ("DATE", "IPADDR"). A trailing comma passes, but a leading or doubled comma gives the empty
// option "". Option errors carry no colon after the line number.
TEST_F(DictLineTest, AttributeLines) {
    const FileCase cases[] = {
        {"ATTRIBUTE A 1 integer\n", ""},
        {"ATTRIBUTE A 1 integer has_tag,\n", ""},
        {"ATTRIBUTE A 1 integer has_tag=1,array,encrypt=2\n", ""},
        {"ATTRIBUTE A 1 DATE array\n", ""},
        {"ATTRIBUTE A 1 short array\n", ""},
        {"ATTRIBUTE A 1 ipaddr array,encrypt=\n", ""},
        {"ATTRIBUTE A 1\n", "dict_init: %P[1]: invalid ATTRIBUTE line"},
        {"ATTRIBUTE A 1 integer has_tag extra\n", "dict_init: %P[1]: invalid ATTRIBUTE line"},
        {"ATTRIBUTE A -1 integer\n", "dict_init: %P[1]: invalid value"},
        {"ATTRIBUTE A +1 integer\n", "dict_init: %P[1]: invalid value"},
        {"ATTRIBUTE A 1x integer\n", "dict_init: %P[1]: invalid value"},
        {"ATTRIBUTE A 1 int\n", "dict_init: %P[1]: invalid type \"int\""},
        {"ATTRIBUTE A 1 integer encrypt=2x\n", "dict_init: %P[1] invalid option encrypt=2x"},
        {"ATTRIBUTE A 1 integer encrypt=0x\n", "dict_init: %P[1] invalid option encrypt=0x"},
        {"ATTRIBUTE A 1 integer encrypt=09\n", "dict_init: %P[1] invalid option encrypt=09"},
        {"ATTRIBUTE A 1 integer encrypt=-\n", "dict_init: %P[1] invalid option encrypt=-"},
        {"ATTRIBUTE A 1 integer encrypt=1,encrypt=1y\n",
         "dict_init: %P[1] invalid option encrypt=1y"},
        {"ATTRIBUTE A 1 string array\n",
         "dict_init: %P[1] Only IP addresses can have the \"array\" flag set."},
        {"ATTRIBUTE A 1 octets has_tag,array\n",
         "dict_init: %P[1] Only IP addresses can have the \"array\" flag set."},
        {"ATTRIBUTE A 1 integer HAS_TAG\n", "dict_init: %P[1]: unknown option \"HAS_TAG\""},
        {"ATTRIBUTE A 1 integer has_tag=2\n", "dict_init: %P[1]: unknown option \"has_tag=2\""},
        {"ATTRIBUTE A 1 integer ,has_tag\n", "dict_init: %P[1]: unknown option \"\""},
        {"ATTRIBUTE A 1 integer has_tag,,array\n", "dict_init: %P[1]: unknown option \"\""},
        {"ATTRIBUTE A 1 integer Encrypt=1\n", "dict_init: %P[1]: unknown option \"Encrypt=1\""},
        {"ATTRIBUTE A 1 IPADDR has_tag\n",
         "dict_init: %P[1]: Attributes of type ipaddr cannot be tagged."},
        {"ATTRIBUTE A 1 tlv has_tag\n",
         "dict_init: %P[1]: Attributes of type tlv cannot be tagged."},
        {"ATTRIBUTE A 1 string has_tag\n", ""},
        // Definition errors come back wrapped.
        {"ATTRIBUTE A 0xFFFFFFFF integer\n", ""}, // -1: the next free number
        {"ATTRIBUTE A 65536 integer\n",
         "dict_init: %P[1]: dict_addattr: ATTRIBUTE has invalid number (larger than 65535)."},
        {"ATTRIBUTE A 0xFFFFFFFE integer\n",
         "dict_init: %P[1]: dict_addattr: ATTRIBUTE has invalid number (less than zero)"},
        {"ATTRIBUTE A 1 integer\nATTRIBUTE a 2 integer\n",
         "dict_init: %P[2]: dict_addattr: Duplicate attribute name a"},
        {"VENDOR V 9\nBEGIN-VENDOR V\nATTRIBUTE A 256 integer\n",
         "dict_init: %P[3]: dict_addattr: ATTRIBUTE has invalid number (larger than 255)."},
        {"VENDOR V 9\nBEGIN-VENDOR V\nATTRIBUTE A 1 tlv encrypt=1\n",
         "dict_init: %P[3]: TLV's cannot be encrypted"},
        {"ATTRIBUTE A 1 tlv encrypt=1\n", ""},
    };
    // sizeof cases / sizeof cases[0] counts the table's entries, so adding a case needs no other
    // change.
    run_cases(cases, sizeof cases / sizeof cases[0]);
}

// The encrypt value is read by other rules than dict_parsenum: "0x" is refused, a leading 0 means
// octal ("010" is 8, "09" is refused), and out-of-range values become 0xFF or 0, as the last three
// checks show.
TEST_F(DictLineTest, AttributeNumbersTypesAndOptionsAsStored) {
    ASSERT_EQ(load("ATTRIBUTE Hex 0x1A integer\n"
                   "ATTRIBUTE Hex2 0X1b Integer has_tag=1,encrypt=0x2\n"
                   "ATTRIBUTE Oct 010 short array,encrypt=010\n"
                   "ATTRIBUTE Sat 11 string encrypt=99999999999\n"
                   "ATTRIBUTE Neg 12 string encrypt=-1,\n"
                   "ATTRIBUTE Wrap 13 string encrypt=256\n"),
              0)
        << dict_lasterror();
    AttributeRecord *hex = dict_findattr("Hex");
    EXPECT_EQ(hex->code, 26u);
    EXPECT_EQ(hex->type, DICT_TYPE_INTEGER);
    EXPECT_EQ(hex->flags, 0u);
    AttributeRecord *hex2 = dict_findattr("Hex2");
    EXPECT_EQ(hex2->code, 27u);
    // The encrypt number sits in bits 24 and up of flags, beside the single-bit flags, hence 2u <<
    // 24.
    EXPECT_EQ(hex2->flags, ATTR_FLAG_HAS_TAG | (2u << 24));
    AttributeRecord *oct = dict_findattr("Oct");
    EXPECT_EQ(oct->code, 10u);
    EXPECT_EQ(oct->type, DICT_TYPE_SHORT);
    // The same text "010" is 10 as the attribute number but 8 as the encrypt value.
    EXPECT_EQ(oct->flags, ATTR_FLAG_ARRAY | (8u << 24));
    // 99999999999 and -1 both end as 0xFF, yet 256 ends as 0. This is why "encrypt=256" passes
    // where encryption is refused.
    EXPECT_EQ(attr_flags_encrypt(dict_findattr("Sat")->flags), 0xFFu);
    EXPECT_EQ(attr_flags_encrypt(dict_findattr("Neg")->flags), 0xFFu);
    EXPECT_EQ(attr_flags_encrypt(dict_findattr("Wrap")->flags), 0u);
}

// Under BEGIN-TLV a sub number must lie in 1..255, and 0 and 256 share one message. has_tag is
// refused only where a vendor block is also open.
TEST_F(DictLineTest, SubTlvLines) {
    const FileCase cases[] = {
        {"ATTRIBUTE P 5 tlv\nBEGIN-TLV P\nATTRIBUTE S 0 integer\n",
         "dict_init: %P[3]: sub-tlv's cannot have value > 255"},
        {"ATTRIBUTE P 5 tlv\nBEGIN-TLV P\nATTRIBUTE S 256 integer\n",
         "dict_init: %P[3]: sub-tlv's cannot have value > 255"},
        {"ATTRIBUTE P 5 tlv\nBEGIN-TLV P\nATTRIBUTE S 3 integer encrypt=1\n",
         "dict_init: %P[3]: sub-tlv's cannot be encrypted"},
        {"ATTRIBUTE P 5 tlv\nBEGIN-TLV P\nATTRIBUTE S 3 integer encrypt=256\n", ""},
        {"VENDOR V 9\nBEGIN-VENDOR V\nATTRIBUTE P 5 tlv\nBEGIN-TLV P\n"
         "ATTRIBUTE S 3 integer has_tag\n",
         "dict_init: %P[5]: Sub-TLV's cannot have a tag"},
        {"ATTRIBUTE P 5 tlv\nBEGIN-TLV P\nATTRIBUTE S 3 integer has_tag\n", ""},
    };
    run_cases(cases, sizeof cases / sizeof cases[0]);
}

// Codes pack the vendor into the upper 16 bits. A sub-TLV adds its own number shifted left by 8 to
// its parent's number.
TEST_F(DictLineTest, SubTlvNumbersAndFlags) {
    ASSERT_EQ(load("VENDOR V 9\n"
                   "BEGIN-VENDOR V\n"
                   "ATTRIBUTE Parent 5 tlv\n"
                   "BEGIN-TLV Parent\n"
                   "ATTRIBUTE Child 3 integer\n"
                   "ATTRIBUTE Inner 4 tlv\n"
                   "END-TLV Parent\n"
                   "ATTRIBUTE After 6 integer\n"),
              0)
        << dict_lasterror();
    AttributeRecord *parent = dict_findattr("Parent");
    EXPECT_EQ(parent->code, (9u << 16) | 5u);
    EXPECT_EQ(parent->flags, ATTR_FLAG_TLV_PARENT);
    AttributeRecord *child = dict_findattr("Child");
    // 773 is (3 << 8) | 5: Child number 3 above Parent number 5.
    EXPECT_EQ(child->code, (9u << 16) | 773u);
    EXPECT_EQ(child->vendor, 9);
    EXPECT_EQ(child->flags, ATTR_FLAG_SUB_TLV);
    // A tlv inside a TLV block carries both marks, so it can itself be opened with BEGIN-TLV.
    EXPECT_EQ(dict_findattr("Inner")->flags, ATTR_FLAG_SUB_TLV | ATTR_FLAG_TLV_PARENT);
    EXPECT_EQ(dict_findattr("After")->code, (9u << 16) | 6u);
    // After END-TLV, attributes are plain vendor attributes again, with no sub-TLV shift.
    EXPECT_EQ(dict_findattr("After")->flags, 0u);
}

// VALUE takes exactly three words. A server-config line with three words passes even when the last
// word is not a number. Type limits are checked only when the attribute already exists: a VALUE
// read before its attribute goes to the pending list, which resolve_pending_values attaches with
// no type check.
TEST_F(DictLineTest, ValueLines) {
    const FileCase cases[] = {
        {"ATTRIBUTE A 1 integer\nVALUE A B 0x10\n", ""},
        {"ATTRIBUTE A 1 integer\nVALUE A B\n", "dict_init: %P[2]: invalid VALUE line"},
        {"ATTRIBUTE A 1 integer\nVALUE A B 1 2\n", "dict_init: %P[2]: invalid VALUE line"},
        {"ATTRIBUTE A 1 integer\nVALUE A B -1\n", "dict_init: %P[2]: invalid value"},
        {"VALUE server-config Anything not-a-number\n", ""},
        {"VALUE SERVER-CONFIG x\n", "dict_init: %P[1]: invalid VALUE line"},
        {"ATTRIBUTE S 1 string\nVALUE S B 1\n",
         "dict_init: %P[2]: dict_addvalue: VALUEs cannot be defined for attributes of type "
         "'string'"},
        {"VALUE S B 1\nATTRIBUTE S 1 string\n", ""},
        {"ATTRIBUTE A 1 byte\nVALUE A B 256\n",
         "dict_init: %P[2]: dict_addvalue: ATTRIBUTEs of type 'byte' cannot have VALUEs larger "
         "than 255"},
        {"ATTRIBUTE A 1 short\nVALUE A B 65536\n",
         "dict_init: %P[2]: dict_addvalue: ATTRIBUTEs of type 'short' cannot have VALUEs larger "
         "than 65535"},
        {"ATTRIBUTE A 1 integer\nVALUE A B 1\nVALUE A b 2\n",
         "dict_init: %P[3]: dict_addvalue: Duplicate value name b for attribute A"},
        {"ATTRIBUTE A 1 integer\nVALUE A B 1\nVALUE a b 1\n", ""},
        {"VALUE A B 1\nVALUE A B 2\nATTRIBUTE A 1 integer\n", ""},
    };
    run_cases(cases, sizeof cases / sizeof cases[0]);
}

// Value names may have 127 characters; one more is refused by dict_addvalue.
TEST_F(DictLineTest, ValueNameLengths) {
    std::string name127(127, 'v');
    std::string name128(128, 'v');
    ASSERT_EQ(load("ATTRIBUTE A 1 integer\nVALUE A " + name127 + " 1\n"), 0) << dict_lasterror();
    // The second load must not see the 127-character value defined by the first.
    dict_clear();
    EXPECT_EQ(load("ATTRIBUTE A 1 integer\nVALUE A " + name128 + " 1\n"), -1);
    EXPECT_EQ(std::string(dict_lasterror()),
              "dict_init: " + top() + "[2]: dict_addvalue: value name too long");
}

TEST_F(DictLineTest, ValueAliasLines) {
    const char *base = "ATTRIBUTE A 1 integer\n"
                       "ATTRIBUTE T 2 integer\n"
                       "VALUE T One 1\n"
                       "ATTRIBUTE O 3 octets\n"
                       "VALUE O Two 2\n"
                       "ATTRIBUTE Bare 4 integer\n";
    // Only the tail differs between cases, so the shared base is joined to each tail in turn
    // instead of being repeated in every case.
    const struct {
        const char *tail;
        const char *message;
    } cases[] = {
        {"VALUE-ALIAS A T\n", ""},
        {"VALUE-ALIAS A\n", "dict_init: %P[7]: invalid VALUE-ALIAS line"},
        {"VALUE-ALIAS A T X\n", "dict_init: %P[7]: invalid VALUE-ALIAS line"},
        {"VALUE-ALIAS Missing Gone\n", "dict_init: %P[7]: ATTRIBUTE \"Missing\" does not exist"},
        {"VALUE-ALIAS T O\n",
         "dict_init: %P[7]: Cannot add VALUE-ALIAS to ATTRIBUTE \"T\" with pre-existing VALUE"},
        {"VALUE-ALIAS A T\nVALUE-ALIAS A T\n",
         "dict_init: %P[8]: Cannot add VALUE-ALIAS to ATTRIBUTE \"A\" with pre-existing "
         "VALUE-ALIAS"},
        {"VALUE-ALIAS A Gone\n", "dict_init: %P[7]: Cannot find ATTRIBUTE \"Gone\" for alias"},
        {"VALUE-ALIAS A Bare\n",
         "dict_init: %P[7]: VALUE-ALIAS cannot refer to ATTRIBUTE Bare: It has no values"},
        {"VALUE-ALIAS A T\nVALUE-ALIAS Bare A\n",
         "dict_init: %P[8]: VALUE-ALIAS cannot refer to ATTRIBUTE A: It has no values"},
        {"VALUE-ALIAS A O\n",
         "dict_init: %P[7]: Cannot add VALUE-ALIAS between attributes of differing type"},
        {"VALUE-ALIAS A T\nVALUE A Three 3\n",
         "dict_init: %P[8]: dict_addvalue: Cannot add VALUE for ATTRIBUTE \"A\": It already has a "
         "VALUE-ALIAS"},
        // A redefined attribute loses its alias mark while its alias record stays.
        {"VALUE-ALIAS A T\nATTRIBUTE A 1 integer\nVALUE-ALIAS A T\n",
         "dict_init: %P[9]: Error create alias"},
        // Values read before their attribute only count after the load.
        {"VALUE Late X 1\nATTRIBUTE Late 5 integer\nVALUE-ALIAS A Late\n",
         "dict_init: %P[9]: VALUE-ALIAS cannot refer to ATTRIBUTE Late: It has no values"},
    };
    for (const auto &c : cases) {
        dict_clear();
        // An alias needs a source with no values and no alias, and a target that exists, has
        // values of its own and has the same type. An alias does not count as values, as the "Bare
        // A" case shows.
        int result = load(std::string(base) + c.tail);
        if (c.message[0] == '\0') {
            EXPECT_EQ(result, 0) << c.tail << dict_lasterror();
        } else {
            EXPECT_EQ(result, -1) << c.tail;
            EXPECT_EQ(std::string(dict_lasterror()), with_path(c.message, top())) << c.tail;
        }
    }
}

TEST_F(DictLineTest, TargetWithAliasCannotBeAliasedTo) {
    // A target that itself has an alias: reachable only when the target got
    // values after its alias, which dict_addvalue refuses; set the mark directly.
    ASSERT_EQ(load("ATTRIBUTE A 1 integer\nATTRIBUTE T 2 integer\nVALUE T One 1\n"), 0);
    // The mark is set after loading so that "T" still has its value "One", and the check on the
    // target's alias is the one that fails.
    dict_findattr("T")->flags |= ATTR_FLAG_ALIAS_DEFINED;
    // dict_parse_valuealias takes writable words, so string literals are copied into arrays first.
    char a[] = "A", t[] = "T";
    char *words[] = {a, t};
    EXPECT_EQ(dict_parse_valuealias("f", 4, words, 2), -1);
    EXPECT_STREQ(dict_lasterror(),
                 "dict_init: f[4]: Cannot add VALUE-ALIAS to ATTRIBUTE \"T\" which itself has a "
                 "VALUE-ALIAS");
}

// "format=" is matched without regard to case. Its text is single digits "t,l" with an optional
// lowercase ",c". Type widths 1, 2 and 4 and length widths 0, 1 and 2 pass. The type width is
// checked before the length width, as "0,9" shows. A duplicate vendor name fails only with a
// different number.
TEST_F(DictLineTest, VendorLines) {
    const FileCase cases[] = {
        {"VENDOR V 9\n", ""},
        {"VENDOR V 9 format=2,1\n", ""},
        {"VENDOR V 9 FORMAT=1,0,c\n", ""},
        {"VENDOR V\n", "dict_init: %P[1] invalid VENDOR entry"},
        {"VENDOR V 9 format=1,1 x\n", "dict_init: %P[1] invalid VENDOR entry"},
        {"VENDOR V x9\n", "dict_init: %P[1]: invalid value"},
        {"VENDOR V -9\n", "dict_init: %P[1]: invalid value"},
        {"VENDOR V 65536\n",
         "dict_init: %P[1]: dict_addvendor: Cannot handle vendor ID larger than 65535"},
        {"VENDOR V 9\nVENDOR v 10\n", "dict_init: %P[2]: dict_addvendor: Duplicate vendor name v"},
        {"VENDOR V 9\nVENDOR v 9\n", ""},
        {"VENDOR V 9 fmt=1,1\n",
         "dict_init: %P[1]: Invalid format for VENDOR.  Expected \"format=\", got \"fmt=1,1\""},
        {"VENDOR V 9 format=1,1,C\n",
         "dict_init: %P[1]: Invalid format for VENDOR.  Expected text like \"1,1\", got "
         "\"1,1,C\""},
        {"VENDOR V 9 format=12,1\n",
         "dict_init: %P[1]: Invalid format for VENDOR.  Expected text like \"1,1\", got \"12,1\""},
        {"VENDOR V 9 format=1\n",
         "dict_init: %P[1]: Invalid format for VENDOR.  Expected text like \"1,1\", got \"1\""},
        {"VENDOR V 9 format=\n",
         "dict_init: %P[1]: Invalid format for VENDOR.  Expected text like \"1,1\", got \"\""},
        {"VENDOR V 9 format=1,1,c,\n",
         "dict_init: %P[1]: Invalid format for VENDOR.  Expected text like \"1,1\", got "
         "\"1,1,c,\""},
        {"VENDOR V 9 format=3,1\n", "dict_init: %P[1]: invalid type value 3 for VENDOR"},
        {"VENDOR V 9 format=1,3\n", "dict_init: %P[1]: invalid length value 3 for VENDOR"},
        {"VENDOR V 9 format=0,9\n", "dict_init: %P[1]: invalid type value 0 for VENDOR"},
    };
    run_cases(cases, sizeof cases / sizeof cases[0]);
}

TEST_F(DictLineTest, DefinitionNameLengthsThroughFiles) {
    // The strings outlive cases, so the c_str pointers stored in it stay valid while run_cases
    // reads them.
    const std::string name127(127, 'n');
    const std::string name128(128, 'n');
    const std::string vendor127 = "VENDOR " + name127 + " 9\n";
    const std::string vendor128 = "VENDOR " + name128 + " 9\n";
    const std::string attr127 = "ATTRIBUTE " + name127 + " 1 integer\n";
    const std::string attr128 = "ATTRIBUTE " + name128 + " 1 integer\n";
    const FileCase cases[] = {
        {vendor127.c_str(), ""},
        {vendor128.c_str(), "dict_init: %P[1]: dict_addvendor: vendor name too long"},
        {attr127.c_str(), ""},
        {attr128.c_str(), "dict_init: %P[1]: dict_addattr: attribute name too long"},
    };
    run_cases(cases, sizeof cases / sizeof cases[0]);
}

// Vendor numbers read leading decimal digits and stop at the first other character: "9x" is 9 and
// "0x1F" is 0. They wrap modulo 2^32, so 4294967305 is 9. Without format=, 4846 gets widths 2,1,
// 8164 gets 2,2 and other numbers get 1,1.
TEST_F(DictLineTest, VendorNumbersFormatsAndDefaults) {
    ASSERT_EQ(load("VENDOR Nine 9x\n"
                   "VENDOR Hex 0x1F\n"
                   "VENDOR Wrap 4294967305\n"
                   "VENDOR Def429 429\n"
                   "VENDOR Own429 0429 format=1,1\n"
                   "VENDOR Def4846 4846\n"
                   "VENDOR Def8164 8164\n"
                   "VENDOR Cont 100 format=4,2,c\n"
                   "VENDOR Plain 200\n"),
              0)
        << dict_lasterror();
    EXPECT_EQ(dict_findvendor("Nine"), 9);
    EXPECT_EQ(dict_findvendor("Hex"), 0); // reads as 0, which the lookup cannot tell from none
    EXPECT_STREQ(dict_findvendornum(0)->name(), "Hex");
    EXPECT_EQ(dict_findvendor("Wrap"), 9);
    struct Expect {
        int number;
        const char *name;
        int type_width, length_width;
        uint32_t continuation;
    } expected[] = {
        {429, "Own429", 1, 1, 0}, {4846, "Def4846", 2, 1, 0}, {8164, "Def8164", 2, 2, 0},
        {100, "Cont", 4, 2, 1},   {200, "Plain", 1, 1, 0},
    };
    for (const Expect &e : expected) {
        // Own429 and Def429 share 429; lookup by number returns Own429, the later line.
        VendorRecord *v = dict_findvendornum(e.number);
        ASSERT_NE(v, nullptr) << e.number;
        EXPECT_STREQ(v->name(), e.name);
        EXPECT_EQ(v->type_width, e.type_width) << e.name;
        EXPECT_EQ(v->length_width, e.length_width) << e.name;
        EXPECT_EQ(v->continuation, e.continuation) << e.name;
    }
    dict_clear();
    // Reloaded alone so that 429 without format= is seen: it gets widths 4,0.
    ASSERT_EQ(load("VENDOR Def429 429\n"), 0);
    EXPECT_EQ(dict_findvendornum(429)->type_width, 4);
    EXPECT_EQ(dict_findvendornum(429)->length_width, 0);
}

TEST_F(DictLineTest, AFailedFormatLeavesTheVendorDefined) {
    // The vendor is already stored with default widths when its format is refused, so the failed
    // load leaves it findable.
    EXPECT_EQ(load("VENDOR V 9 format=3,1\n"), -1);
    ASSERT_NE(dict_findvendornum(9), nullptr);
    EXPECT_EQ(dict_findvendornum(9)->type_width, 1);
}

// The message would run past 1023 characters: 11 for the prefix, then 900 for the path, 5 for
// "[7]: " and 36 for the dict_addvalue text. That makes 952 before the 127-character value name,
// so the cut at 1023 falls inside that name.
TEST_F(DictLineTest, WrappedTextIsCutAt1023Characters) {
    // A path near the limit and a definition message that names a long value.
    ASSERT_EQ(dict_create_indexes(), 1);
    std::string path(900, 'p');
    std::string name(127, 'n');
    std::string attr(127, 'a');
    char a[128], v[128], n[] = "1";
    // dict_strlcpy fits all 127 characters and the NUL into 128 bytes.
    dict_strlcpy(a, attr.c_str(), sizeof a);
    dict_strlcpy(v, name.c_str(), sizeof v);
    ASSERT_EQ(dict_addattr(a, 0, DICT_TYPE_INTEGER, 1, 0), 0);
    // The value is stored with number 2, so parsing the same name with "1" is a duplicate with a
    // different number, which fails.
    ASSERT_EQ(dict_addvalue(v, a, 2), 0);
    char *words[] = {a, v, n};
    EXPECT_EQ(dict_parse_value(path.c_str(), 7, words, 3), -1);
    std::string expected = "dict_init: " + path + "[7]: dict_addvalue: Duplicate value name " +
                           name + " for attribute " + attr;
    EXPECT_EQ(std::string(dict_lasterror()), expected.substr(0, 1023));
}

} // namespace
