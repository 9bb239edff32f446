// Running out of memory at every single allocation of a load: the answer is
// -1, or 0 with everything loaded; never a crash, a leak or a half load
// reported as done.
#include "dictlib/dictint.h"
#include "dictlib/dicttest_util.h"

#include <string>

namespace {

class DictOutOfMemoryTest : public dicttest::DictTest {
protected:
    // Enough records for a second pool page and grown indexes, with every kind
    // of record, includes and pending values.
    void write_dictionaries() {
        std::string top = "VENDOR Acme 9 format=2,1\n$INCLUDE acme.dict\n";
        for (int i = 1; i <= 200; i++) {
            std::string name = "Attribute-With-A-Long-Name-" + std::to_string(i);
            top += "VALUE " + name + " Early-" + std::to_string(i) + " 1\n";
            top += "ATTRIBUTE " + name + " " + std::to_string(i) + " integer\n";
            top += "VALUE " + name + " Value-" + std::to_string(i) + " " + std::to_string(i) + "\n";
        }
        top += "ATTRIBUTE Aliased 1000 integer\nVALUE-ALIAS Aliased Attribute-With-A-Long-Name-1\n";
        dir.write("top.dict", top);
        dir.write("acme.dict",
                  "BEGIN-VENDOR Acme\nATTRIBUTE Acme-Tlv 300 tlv\n"
                  "BEGIN-TLV Acme-Tlv\nATTRIBUTE Acme-Sub 1 integer\nEND-TLV Acme-Tlv\n"
                  "END-VENDOR Acme\n");
    }

    bool fully_loaded() {
        for (int i = 1; i <= 200; i++) {
            std::string name = "Attribute-With-A-Long-Name-" + std::to_string(i);
            AttributeRecord *attr = dict_findattr(name.c_str());
            if (!attr || attr->code != (uint32_t)i)
                return false;
            if (!dict_findvalue(attr->code, ("Early-" + std::to_string(i)).c_str()) ||
                !dict_findvalue(attr->code, ("Value-" + std::to_string(i)).c_str()))
                return false;
        }
        AttributeRecord *aliased = dict_findattr("Aliased");
        return aliased && dict_findvalue(aliased->code, "Value-1") && dict_findattr("Acme-Sub") &&
               dict_findvendor("acme") == 9;
    }
};

TEST_F(DictOutOfMemoryTest, EveryAllocationMayFail) {
    write_dictionaries();
    const std::string folder = dir.path();
    ASSERT_EQ(dict_init(folder.c_str(), "top.dict"), 0) << dict_lasterror();
    ASSERT_TRUE(fully_loaded());
    int failures = 0, successes_in_a_row = 0;
    for (long n = 0; successes_in_a_row < 50; n++) {
        dict_clear();
        dict_alloc_fail_after(n);
        int result = dict_init(folder.c_str(), "top.dict");
        dict_alloc_fail_after(-1);
        if (result == 0) {
            ASSERT_TRUE(fully_loaded()) << "answered 0 with a partial load at allocation " << n;
            successes_in_a_row++;
            // Whatever was lost on the way, asking again gives the same answer.
            EXPECT_EQ(dict_init(folder.c_str(), "top.dict"), 0);
            EXPECT_TRUE(fully_loaded());
        } else {
            ASSERT_EQ(result, -1);
            failures++;
            successes_in_a_row = 0;
        }
    }
    EXPECT_GT(failures, 500);
}

TEST_F(DictOutOfMemoryTest, ALostStampCountsAsAChangedFile) {
    struct stat status;
    ASSERT_EQ(stat(dir.path().c_str(), &status), 0);
    filestamp_remember("", "x");
    filestamp_add(dir.path().c_str(), &status);
    ASSERT_EQ(filestamp_check("", "x"), 1);
    dict_alloc_fail_after(0);
    filestamp_add(dir.path().c_str(), &status);
    dict_alloc_fail_after(-1);
    EXPECT_EQ(filestamp_check("", "x"), 0);
    // A stamp whose name could not be copied counts as changed too.
    filestamp_clear();
    filestamp_remember("", "x");
    dict_alloc_fail_after(1);
    filestamp_add(dir.path().c_str(), &status);
    dict_alloc_fail_after(-1);
    ASSERT_NE(file_stamps.first, nullptr);
    EXPECT_EQ(file_stamps.first->name, nullptr);
    EXPECT_EQ(filestamp_check("", "x"), 0);
    filestamp_clear();
}

} // namespace
