// Record pool, strings, type names, last error, lookups and dict_clear.
#include "dictlib/dictint.h"
#include "dictlib/dicttest_util.h"

#include <string.h>

#include <string>

namespace {

using dicttest::DictTest;

class RecordPoolTest : public DictTest {};

TEST_F(RecordPoolTest, SizesOutsideTheBoundGiveNone) {
    EXPECT_EQ(recordpool_alloc(0), nullptr);
    EXPECT_EQ(recordpool_alloc(257), nullptr);
    EXPECT_NE(recordpool_alloc(256), nullptr);
}

TEST_F(RecordPoolTest, PiecesAreRoundedToEightBytesAndLieBackToBack) {
    char *a = (char *)recordpool_alloc(5);
    char *b = (char *)recordpool_alloc(9);
    char *c = (char *)recordpool_alloc(1);
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(b - a, 8);
    EXPECT_EQ(c - b, 16);
    EXPECT_EQ((uintptr_t)a % 8, 0u);
}

TEST_F(RecordPoolTest, APieceThatNoLongerFitsStartsANewPageAndBlocksAreZero) {
    ASSERT_NE(recordpool_alloc(8), nullptr);
    RecordPage *first = record_pool;
    EXPECT_EQ(first->end - (char *)first, RECORDPOOL_PAGE_SIZE);
    char *piece = nullptr;
    while (first->current == first) {
        piece = (char *)recordpool_alloc(200);
        ASSERT_NE(piece, nullptr);
        for (int i = 0; i < 200; i++)
            ASSERT_EQ(piece[i], 0);
        memset(piece, 0xAB, 200); // later pieces must still read as zeros
    }
    // The piece that did not fit opened the second page; the rest of the first stays unused.
    RecordPage *second = first->current;
    EXPECT_EQ(first->next_page, second);
    EXPECT_LT(first->end - first->next_free, 200);
    EXPECT_GT(piece, (char *)second);
    EXPECT_EQ(piece + 200, second->next_free);
    EXPECT_EQ(second->next_page, nullptr);
}

TEST_F(RecordPoolTest, AFailedPageLeavesThePoolUsableAndClearStartsAfresh) {
    ASSERT_NE(recordpool_alloc(8), nullptr);
    RecordPage *first = record_pool;
    while (first->current->end - first->current->next_free >= 256)
        ASSERT_NE(recordpool_alloc(256), nullptr);
    dict_alloc_fail_after(0);
    EXPECT_EQ(recordpool_alloc(256), nullptr);
    EXPECT_EQ(first->next_page, nullptr);
    dict_alloc_fail_after(-1);
    EXPECT_NE(recordpool_alloc(256), nullptr);
    EXPECT_NE(first->next_page, nullptr);
    dict_clear();
    EXPECT_EQ(record_pool, nullptr);
    EXPECT_NE(recordpool_alloc(8), nullptr);
    EXPECT_NE(record_pool, nullptr);
}

struct CompareCase {
    const char *a;
    const char *b;
    int sign;
};

TEST(DictStringsTest, CaseInsensitiveCompare) {
    const CompareCase cases[] = {
        {"abc", "ABC", 0}, {"abc", "abd", -1}, {"ab", "abc", -1},   {"", "", 0},
        {"abd", "ABC", 1}, {"a_b", "A_B", 0},  {"\xe9", "\xc9", 1},
    };
    for (const CompareCase &c : cases) {
        int r = dict_strcasecmp(c.a, c.b);
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " vs " << c.b;
    }
    EXPECT_EQ(dict_strncasecmp("format=2,1", "FORMAT=", 7), 0);
    EXPECT_EQ(dict_strncasecmp("abc", "abd", 2), 0);
    EXPECT_EQ(dict_strncasecmp("abc", "xyz", 0), 0);
}

TEST(DictStringsTest, StrlcpyCutsAndReportsTheSourceLength) {
    char buffer[8];
    memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(dict_strlcpy(buffer, "abcdefghijklmnopqrst", 8), 20u);
    EXPECT_STREQ(buffer, "abcdefg");
    char untouched = 'x';
    EXPECT_EQ(dict_strlcpy(&untouched, "abcdefghijklmnopqrst", 0), 20u);
    EXPECT_EQ(untouched, 'x');
    EXPECT_EQ(dict_strlcpy(buffer, "abc", 8), 3u);
    EXPECT_STREQ(buffer, "abc");
}

TEST(DictStringsTest, NameHashFoldsAsciiCaseOnly) {
    EXPECT_EQ(dict_namehash("User-Name"), dict_namehash("USER-NAME"));
    EXPECT_EQ(dict_namehash(""), 0x811C9DC5u);
    EXPECT_EQ(dict_namehash("abc"), fnv1_hash("abc", 3));
    EXPECT_NE(dict_namehash("\xe9"), dict_namehash("\xc9"));
}

TEST(DictStringsTest, TypeNames) {
    EXPECT_EQ(dict_nametonum(TypeNames, "IPADDR", -1), 2);
    EXPECT_EQ(dict_nametonum(TypeNames, "Combo-IP", -1), 13);
    EXPECT_EQ(dict_nametonum(TypeNames, "ipaddr6", -1), -1);
    EXPECT_EQ(dict_nametonum(TypeNames, "", -1), -1);
    EXPECT_STREQ(dict_numtoname(TypeNames, 12, "?Unknown?"), "signed");
    EXPECT_STREQ(dict_numtoname(TypeNames, 0, "?Unknown?"), "string");
    EXPECT_STREQ(dict_numtoname(TypeNames, 15, "?Unknown?"), "?Unknown?");
    EXPECT_STREQ(dict_numtoname(TypeNames, -1, "?Unknown?"), "?Unknown?");
}

TEST(DictLastErrorTest, LongTextIsCutAt1023Characters) {
    std::string long_text(1500, 'e');
    dict_seterror("%s", long_text.c_str());
    EXPECT_EQ(strlen(dict_lasterror()), 1023u);
    EXPECT_EQ(std::string(dict_lasterror()), long_text.substr(0, 1023));
    dict_seterror("dict_init: %s[%d] invalid entry", "a/b", 7);
    EXPECT_STREQ(dict_lasterror(), "dict_init: a/b[7] invalid entry");
    dict_clear();
    EXPECT_STREQ(dict_lasterror(), "dict_init: a/b[7] invalid entry");
}

class DictLookupTest : public DictTest {};

TEST_F(DictLookupTest, LookupsFindByNameInAnyCaseAndNumber) {
    ASSERT_EQ(load("VENDOR Acme 9\n"
                   "ATTRIBUTE User-Name 1 string\n"
                   "ATTRIBUTE Service-Type 6 integer\n"
                   "VALUE Service-Type Login-User 1\n"),
              0)
        << dict_lasterror();
    AttributeRecord *attr = dict_findattr("USER-NAME");
    ASSERT_NE(attr, nullptr);
    EXPECT_STREQ(attr->name(), "User-Name");
    EXPECT_EQ(attr->code, 1u);
    EXPECT_EQ(dict_findattr("user-name"), attr);
    EXPECT_EQ(dict_findattr(nullptr), nullptr);
    EXPECT_EQ(dict_findattr("User-Nam"), nullptr);
    EXPECT_EQ(dict_findvendor("acme"), 9);
    EXPECT_EQ(dict_findvendor("Nobody"), 0);
    EXPECT_EQ(dict_findvendor(nullptr), 0);
    ASSERT_NE(dict_findvendornum(9), nullptr);
    EXPECT_STREQ(dict_findvendornum(9)->name(), "Acme");
    EXPECT_EQ(dict_findvendornum(10), nullptr);
    ValueRecord *value = dict_findvalue(6, "login-user");
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->value, 1);
    EXPECT_EQ(value->attr_code, 6u);
    EXPECT_EQ(dict_findvalue(6, nullptr), nullptr);
    EXPECT_EQ(dict_findvalue(1, "Login-User"), nullptr);
}

TEST_F(DictLookupTest, TooLongNamesFindNothing) {
    std::string name127(127, 'n');
    ASSERT_EQ(load("ATTRIBUTE " + name127 + " 1 integer\n"), 0) << dict_lasterror();
    EXPECT_NE(dict_findattr(name127.c_str()), nullptr);
    EXPECT_EQ(dict_findattr((name127 + "n").c_str()), nullptr);
    EXPECT_EQ(dict_findattr((name127 + "nnn").c_str()), nullptr);
}

TEST_F(DictLookupTest, AliasFindsTheTargetsValuesOnly) {
    ASSERT_EQ(load("VALUE Aliased Own-Value 7\n" // pending: stored under Aliased itself
                   "ATTRIBUTE Aliased 10 integer\n"
                   "ATTRIBUTE Target 11 integer\n"
                   "VALUE Target Shared 3\n"
                   "VALUE-ALIAS Aliased Target\n"),
              0)
        << dict_lasterror();
    ValueRecord *shared = dict_findvalue(10, "Shared");
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared, dict_findvalue(11, "shared"));
    EXPECT_EQ(shared->value, 3);
    EXPECT_EQ(dict_findvalue(10, "Own-Value"), nullptr);
    EXPECT_NE(dict_findattr("Aliased")->flags & ATTR_FLAG_ALIAS_DEFINED, 0u);
}

TEST_F(DictLookupTest, ClearEmptiesEverythingAndMayBeRepeated) {
    dict_clear();
    dict_clear();
    ASSERT_EQ(load("VENDOR Acme 9\nATTRIBUTE A 1 integer\nVALUE A B 1\n"), 0);
    dict_clear();
    EXPECT_EQ(dict_findattr("A"), nullptr);
    EXPECT_EQ(dict_findvalue(1, "B"), nullptr);
    EXPECT_EQ(dict_findvendor("Acme"), 0);
    EXPECT_EQ(dict_findvendornum(9), nullptr);
    EXPECT_EQ(record_pool, nullptr);
    EXPECT_EQ(file_stamps.first, nullptr);
    EXPECT_EQ(file_stamps.folder, nullptr);
    EXPECT_EQ(highest_attr_number, 0);
    EXPECT_EQ(cached_attr, nullptr);
    EXPECT_EQ(cached_vendor, nullptr);
    dict_clear();
}

class FileStampTest : public DictTest {};

TEST_F(FileStampTest, CheckFollowsNamesAndModificationTimes) {
    dir.write("inc.dict", "ATTRIBUTE B 2 integer\n");
    ASSERT_EQ(load("ATTRIBUTE A 1 integer\n$INCLUDE inc.dict\n"), 0) << dict_lasterror();
    ASSERT_NE(file_stamps.first, nullptr);
    EXPECT_EQ(std::string(file_stamps.first->name), top());
    ASSERT_NE(file_stamps.first->next, nullptr);
    EXPECT_EQ(std::string(file_stamps.first->next->name), dir.file("inc.dict"));
    EXPECT_EQ(file_stamps.last, file_stamps.first->next);

    const char *folder = dir.path().c_str();
    EXPECT_EQ(filestamp_check(folder, "top.dict"), 1);
    EXPECT_EQ(filestamp_check(folder, "TOP.dict"), 0);
    EXPECT_EQ(filestamp_check((dir.path() + "x").c_str(), "top.dict"), 0);
    EXPECT_EQ(filestamp_check(nullptr, "top.dict"), 0);
    dir.touch("inc.dict", 10);
    EXPECT_EQ(filestamp_check(folder, "top.dict"), 0);
    dir.touch("inc.dict", -10);
    EXPECT_EQ(filestamp_check(folder, "top.dict"), 1);
    dicttest::fs::remove(dicttest::fs::path(dir.path()) / "inc.dict");
    EXPECT_EQ(filestamp_check(folder, "top.dict"), 0);
    filestamp_clear();
    EXPECT_EQ(filestamp_check(folder, "top.dict"), 0);
}

TEST_F(FileStampTest, NoStampsMeansChanged) {
    filestamp_remember("", "x");
    EXPECT_EQ(filestamp_check(nullptr, "x"), 0);
    struct stat status;
    ASSERT_EQ(stat(dir.path().c_str(), &status), 0);
    filestamp_add(dir.path().c_str(), &status);
    EXPECT_EQ(filestamp_check(nullptr, "x"), 1);
    EXPECT_EQ(filestamp_check("", "x"), 1);
    filestamp_clear();
}

} // namespace
