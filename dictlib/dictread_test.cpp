// File reader and dict_init: the file format, line pieces, keywords,
// $INCLUDE and its folders, vendor and TLV blocks, pending values and the
// unchanged-files check.
#include "dictlib/dictint.h"
#include "dictlib/dicttest_util.h"

#include <errno.h>
#include <string.h>

#include <string>

namespace {

using dicttest::DictTest;
namespace fs = std::filesystem;
using dicttest::with_path;

class DictReadTest : public DictTest {
protected:
    // Loads the text as top.dict and expects a failure with the message.
    void expect_failure(const std::string &text, const std::string &pattern) {
        dict_clear();
        EXPECT_EQ(load(text), -1) << text;
        EXPECT_EQ(std::string(dict_lasterror()), with_path(pattern, top())) << text;
    }
    void expect_success(const std::string &text) {
        dict_clear();
        EXPECT_EQ(load(text), 0) << text << "\n" << dict_lasterror();
    }
};

TEST_F(DictReadTest, CommentsBlankLinesAndEmptyFiles) {
    expect_success("");
    expect_success("# only a comment\n\n\r\n   \t \n#\n");
    expect_success("ATTRIBUTE A 1 integer # trailing comment\n");
    expect_success("ATTRIBUTE A 1 integer#glued comment\n");
    expect_success("ATTRIBUTE\tA\t1\rinteger\r\n"); // CR separates words too
    expect_success("ATTRIBUTE A 1 integer");        // no final line feed
    EXPECT_NE(dict_findattr("A"), nullptr);
}

TEST_F(DictReadTest, EntryAndKeywordErrors) {
    expect_failure("ATTRIBUTE\n", "dict_init: %P[1] invalid entry");
    expect_failure("\n\n  VALUE  # just the keyword\n", "dict_init: %P[3] invalid entry");
    expect_failure("Nonsense\n", "dict_init: %P[1] invalid entry");
    expect_failure("ATTRIBUTES A 1 integer\n", "dict_init: %P[1] invalid keyword \"ATTRIBUTES\"");
    expect_failure("ATTRIBUTE A 1 integer\nfoo bar\n", "dict_init: %P[2] invalid keyword \"foo\"");
    expect_failure("ATTR#IBUTE A 1 integer\n", "dict_init: %P[1] invalid entry");
    expect_success(" #x\n  \t# a comment after blanks leaves no words\n");
}

TEST_F(DictReadTest, KeywordsInAnyCase) {
    expect_success("vendor V 9\n"
                   "Begin-Vendor v\n"
                   "attribute A 1 tlv\n"
                   "begin-tlv a\n"
                   "Attribute S 1 integer\n"
                   "end-TLV A\n"
                   "End-Vendor V\n"
                   "ATTRIBUTE B 2 integer\n"
                   "value b One 1\n"
                   "ATTRIBUTE C 3 integer\n"
                   "value-alias C B\n");
    EXPECT_EQ(dict_findattr("S")->code, (9u << 16) | (1u << 8) | 1u);
    EXPECT_NE(dict_findvalue(3, "One"), nullptr);
}

TEST_F(DictReadTest, SplitLineKeepsAtMostSixteenWords) {
    char line[] = "a b\tc\r\nd";
    char *words[16];
    ASSERT_EQ(dict_splitline(line, words, 16), 4);
    EXPECT_STREQ(words[0], "a");
    EXPECT_STREQ(words[3], "d");
    std::string many;
    for (int i = 0; i < 20; i++)
        many += "w" + std::to_string(i) + " ";
    std::string buffer = many;
    EXPECT_EQ(dict_splitline(&buffer[0], words, 16), 16);
    EXPECT_STREQ(words[14], "w14");
    char comment[] = "#a b";
    EXPECT_EQ(dict_splitline(comment, words, 16), 0);
    char blanks[] = " \t \r\n";
    EXPECT_EQ(dict_splitline(blanks, words, 16), 0);
    // Sixteen-word lines: an $INCLUDE takes its first argument, the others fail their counts.
    dir.write("inc.dict", "ATTRIBUTE FromInclude 7 integer\n");
    expect_success("$INCLUDE inc.dict " + many + "\n");
    EXPECT_NE(dict_findattr("FromInclude"), nullptr);
    expect_failure("ATTRIBUTE " + many + "\n", "dict_init: %P[1]: invalid ATTRIBUTE line");
}

TEST_F(DictReadTest, LongLinesArriveAsPiecesAndCountAsLines) {
    // 300 characters: the second piece is a line of its own.
    std::string long_definition = "ATTRIBUTE Long 1 integer" + std::string(276, ' ') + "\n";
    expect_failure(long_definition + "ATTRIBUTE Long 2 integer\n",
                   "dict_init: %P[3]: dict_addattr: Duplicate attribute name Long");
    // Only the first piece of a long comment is a comment.
    expect_failure("#" + std::string(254, 'c') + "tail-word\n", "dict_init: %P[2] invalid entry");
    expect_failure("#" + std::string(254, 'c') + "VENDOR V 9\nVENDOR V 10\n",
                   "dict_init: %P[3]: dict_addvendor: Duplicate vendor name V");
    // Exactly 255 characters and the line feed: the feed alone is the next piece.
    std::string exact = "ATTRIBUTE A 1 integer" + std::string(234, ' ');
    ASSERT_EQ(exact.size(), 255u);
    expect_failure(exact + "\nfoo\n", "dict_init: %P[3] invalid entry");
    expect_failure(exact + "\r\nfoo\n", "dict_init: %P[3] invalid entry");
    // A very long line of one word: a piece every 255 characters.
    expect_failure(std::string(1000, 'x') + "\n", "dict_init: %P[1] invalid entry");
    expect_failure(std::string(1000, ' ') + "x y\n", "dict_init: %P[4] invalid keyword \"x\"");
}

// The file is read in blocks: pieces, long lines and line numbers come out
// the same wherever a block ends, also for a last line without a line feed.
TEST_F(DictReadTest, PiecesAndLineNumbersAcrossReadBlocks) {
    std::string text;
    int pieces = 0;
    // Comment lines up to the position; a single line feed where one byte is left.
    auto pad_to = [&](size_t position) {
        while (text.size() < position) {
            size_t gap = position - text.size();
            size_t length = gap > 100 ? 100 : gap;
            text += length == 1 ? "\n" : "#" + std::string(length - 2, 'c') + "\n";
            pieces++;
        }
    };
    // A 300-character definition (two pieces) starts this many bytes before
    // a block ends.
    const size_t before_end[] = {1, 2, 46, 254, 255, 256, 300};
    int block = 1;
    for (size_t back : before_end) {
        pad_to((size_t)block++ * DICT_READ_BLOCK - back);
        std::string line =
            "ATTRIBUTE Across-" + std::to_string(back) + " " + std::to_string(back) + " integer";
        text += line + std::string(299 - line.size(), ' ') + "\n";
        pieces += 2;
    }
    pad_to((size_t)block * DICT_READ_BLOCK - 2);
    text += "bad"; // no final line feed, across the last block's end
    expect_failure(text, "dict_init: %P[" + std::to_string(pieces + 1) + "] invalid entry");
    for (size_t back : before_end)
        EXPECT_NE(dict_findattr(("Across-" + std::to_string(back)).c_str()), nullptr) << back;
}

// Past 32768 index entries the reader looks ahead and fetches the chains the
// coming lines will walk; what loads, and where a load stops, stays the same,
// also for lines that the look-ahead guesses wrong.
TEST_F(DictReadTest, LookingAheadOnALargeLoadChangesNothing) {
    std::string text = "VENDOR Acme 9 format=2,1\n";
    int lines = 1;
    const int attributes = 7000; // 7000 names and 35000 values: well past the start
    for (int a = 1; a <= attributes; a++) {
        std::string name = "Attr-" + std::to_string(a);
        text += "ATTRIBUTE " + name + " " + std::to_string(a) + " integer\n";
        for (int v = 1; v <= 5; v++)
            text += "VALUE " + name + " V" + std::to_string(v) + " " + std::to_string(v) + "\n";
        lines += 6;
    }
    // Lines whose look-ahead guesses are wrong or impossible.
    text += "VALUE Later Early 7\n"          // attribute not defined yet
            "VALUE attr-7 Other-Case 0x10\n" // another case, a hexadecimal value
            "BEGIN-VENDOR Acme\n"
            "ATTRIBUTE Acme-One 1 integer\n" // the look-ahead saw no vendor
            "VALUE Acme-One First 1\n"
            "END-VENDOR Acme\n"
            "ATTRIBUTE Later 0x1F41 integer # comment\n"
            "VALUE Attr-1 V6 6 extra-word\n"; // one word too many: fails here
    lines += 8;
    expect_failure(text, "dict_init: %P[" + std::to_string(lines) + "]: invalid VALUE line");
    for (int a = 1; a <= attributes; a += 997) {
        AttributeRecord *attr = dict_findattr(("attr-" + std::to_string(a)).c_str());
        ASSERT_NE(attr, nullptr) << a;
        EXPECT_EQ(attr->code, (uint32_t)a);
        ValueRecord *value = dict_findvalue(attr->code, "v5");
        ASSERT_NE(value, nullptr) << a;
        EXPECT_EQ(value->value, 5);
    }
    EXPECT_EQ(dict_findvalue(7, "OTHER-case")->value, 16);
    AttributeRecord *acme = dict_findattr("Acme-One");
    ASSERT_NE(acme, nullptr);
    EXPECT_EQ(acme->code, (9u << 16) | 1u);
    EXPECT_NE(dict_findvalue(acme->code, "First"), nullptr);
    EXPECT_EQ(dict_findattr("Later")->code, 8001u);

    // Loaded to the end, the pending value finds its attribute.
    text.erase(text.rfind("VALUE Attr-1 V6"));
    expect_success(text);
    EXPECT_EQ(dict_findvalue(8001, "Early")->value, 7);
}

TEST_F(DictReadTest, BinaryAndNulBytesNeverPassForDefinitions) {
    expect_success(std::string("\0ATTRIBUTE A 1 integer\n", 23));
    EXPECT_EQ(dict_findattr("A"), nullptr);
    expect_failure(std::string("ATTRIBUTE A\0 1 integer\n", 23),
                   "dict_init: %P[1]: invalid ATTRIBUTE line");
    expect_failure(std::string("\x01\x02\xff\xfe junk\n"),
                   "dict_init: %P[1] invalid keyword \"\x01\x02\xff\xfe\"");
    std::string binary;
    for (int i = 0; i < 4096; i++)
        binary += (char)((i * 7919) % 251 + 1 == 0x1a ? 'z' : (i * 7919) % 251 + 1);
    dict_clear();
    EXPECT_EQ(load(binary), -1);
    EXPECT_EQ(strncmp(dict_lasterror(), "dict_init: ", 11), 0) << dict_lasterror();
}

TEST_F(DictReadTest, TopFileOpenErrors) {
    const std::string missing = dir.file("missing.dict");
    EXPECT_EQ(dict_init(dir.path().c_str(), "missing.dict"), -1);
    EXPECT_EQ(std::string(dict_lasterror()),
              "dict_init: Couldn't open dictionary \"" + missing + "\": " + strerror(ENOENT));
    fs::create_directories(fs::path(dir.path()) / "folder.dict");
    dict_clear();
    EXPECT_EQ(dict_init(dir.path().c_str(), "folder.dict"), -1);
#ifdef _WIN32
    // Windows refuses to open a folder as a file.
    EXPECT_EQ(strncmp(dict_lasterror(), "dict_init: Couldn't open dictionary \"", 37), 0);
#else
    EXPECT_EQ(std::string(dict_lasterror()),
              "dict_init: Dictionary \"" + dir.file("folder.dict") + "\" is not a regular file");
#endif
}

TEST_F(DictReadTest, NameLengths) {
    std::string name127(127, 'f');
    std::string name128(128, 'f');
    dir.write(name127, "ATTRIBUTE A 1 integer\n");
    // Windows paths are shorter than 260 characters only with a short folder.
    dict_clear();
    EXPECT_EQ(dict_init(dir.path().c_str(), name127.c_str()), 0) << dict_lasterror();
    dict_clear();
    EXPECT_EQ(dict_init(dir.path().c_str(), name128.c_str()), -1);
    EXPECT_STREQ(dict_lasterror(), "dict_init: filename name too long");
    dict_clear();
    EXPECT_EQ(dict_init(std::string(128, 'd').c_str(), "top.dict"), -1);
    EXPECT_STREQ(dict_lasterror(), "dict_init: filename name too long");
    expect_failure("$INCLUDE " + name128 + "\n", "dict_init: filename name too long");
}

TEST_F(DictReadTest, IncludeJoinsTheFolderAndNamesTheIncludingLine) {
    dir.write("a.dict", "\nATTRIBUTE FromA 1 integer\n$INCLUDE b.dict\n");
    dir.write("b.dict", "ATTRIBUTE FromB 2 integer\nVALUE FromA One 1\n");
    expect_success("$INCLUDE a.dict\nATTRIBUTE FromTop 3 integer\n");
    EXPECT_NE(dict_findattr("FromB"), nullptr);
    EXPECT_NE(dict_findattr("FromTop"), nullptr);
    EXPECT_NE(dict_findvalue(1, "One"), nullptr);

    expect_failure("# x\n$INCLUDE a.dict\n$INCLUDE nowhere.dict\n",
                   "dict_init: %P[3]: Couldn't open dictionary \"" + dir.file("nowhere.dict") +
                       "\": " + strerror(ENOENT));
    dir.write("c.dict", "\n\n$INCLUDE gone.dict\n");
    expect_failure("$INCLUDE c.dict\n", "dict_init: " + dir.file("c.dict") +
                                            "[3]: Couldn't open dictionary \"" +
                                            dir.file("gone.dict") + "\": " + strerror(ENOENT));
    // An error inside an included file names that file and its own line.
    dir.write("d.dict", "ATTRIBUTE D 1 integer\nbad line here\n");
    expect_failure("\n\n\n$INCLUDE d.dict\n",
                   "dict_init: " + dir.file("d.dict") + "[2] invalid keyword \"bad\"");
    // A file included twice is read twice.
    dir.write("e.dict", "VENDOR E 5\n");
    expect_success("$INCLUDE e.dict\n$INCLUDE e.dict\n");
    ASSERT_NE(file_stamps.first, nullptr);
    int stamps = 0;
    for (FileStamp *s = file_stamps.first; s; s = s->next)
        stamps++;
    EXPECT_EQ(stamps, 3);
}

TEST_F(DictReadTest, IncludeNestingIsBounded) {
    expect_failure("ATTRIBUTE Self 1 integer\n$INCLUDE top.dict\n",
                   "dict_init: %P[2]: $INCLUDE nested deeper than 32 files");
    // The top file and a chain of 31 more load; one more fails at the 32nd file's include.
    for (int i = 1; i < 31; i++)
        dir.write("n" + std::to_string(i), "$INCLUDE n" + std::to_string(i + 1) + "\n");
    dir.write("n31", "ATTRIBUTE Deepest 1 integer\n");
    expect_success("$INCLUDE n1\n");
    EXPECT_NE(dict_findattr("Deepest"), nullptr);
    dir.write("n31", "$INCLUDE n32\n");
    dir.write("n32", "ATTRIBUTE TooDeep 1 integer\n");
    expect_failure("$INCLUDE n1\n",
                   "dict_init: " + dir.file("n31") + "[1]: $INCLUDE nested deeper than 32 files");
    // Two files including each other end the same way.
    dir.write("ping", "$INCLUDE pong\n");
    dir.write("pong", "\n$INCLUDE ping\n");
    dict_clear();
    EXPECT_EQ(load("$INCLUDE ping\n"), -1);
    EXPECT_NE(strstr(dict_lasterror(), "$INCLUDE nested deeper than 32 files"), nullptr);
}

// Changes into the test folder for names used unchanged, and back.
class CurrentFolder {
public:
    explicit CurrentFolder(const std::string &folder) : saved_(fs::current_path()) {
        fs::current_path(folder);
    }
    ~CurrentFolder() { fs::current_path(saved_); }

private:
    fs::path saved_;
};

TEST_F(DictReadTest, EmptyOrDotFolderUsesNamesUnchanged) {
    dir.write("top.dict", "$INCLUDE inc.dict\n");
    dir.write("inc.dict", "ATTRIBUTE Here 1 integer\nbad line\n");
    CurrentFolder here(dir.path());
    const char *folders[] = {"", ".", nullptr};
    for (const char *folder : folders) {
        dict_clear();
        EXPECT_EQ(dict_init(folder, "top.dict"), -1);
        EXPECT_STREQ(dict_lasterror(), "dict_init: inc.dict[2] invalid keyword \"bad\"");
    }
}

TEST_F(DictReadTest, ABackslashNameGivesItsOwnFolder) {
    // On Windows "sub\top" is top in the folder sub; elsewhere it is a file of
    // that very name. Either way its includes are joined to "sub".
    fs::create_directories(fs::path(dir.path()) / "sub");
    dir.write("sub\\top", "$INCLUDE inc\n");
    dir.write("sub/inc", "ATTRIBUTE InSub 1 integer\n$INCLUDE nope\n");
    CurrentFolder here(dir.path());
    dict_clear();
    EXPECT_EQ(dict_init("elsewhere", "sub\\top"), -1);
    EXPECT_EQ(std::string(dict_lasterror()), std::string("dict_init: sub/inc[2]: Couldn't open "
                                                         "dictionary \"sub/nope\": ") +
                                                 strerror(ENOENT));
    // A name that begins with a backslash gives its includes an empty folder.
    dir.write("\\lead", "$INCLUDE inc2\n");
    dir.write("inc2", "ATTRIBUTE Plain 1 integer\n");
#ifndef _WIN32
    dict_clear();
    EXPECT_EQ(dict_init("elsewhere", "\\lead"), 0) << dict_lasterror();
    EXPECT_NE(dict_findattr("Plain"), nullptr);
#endif
}

TEST_F(DictReadTest, VendorBlocks) {
    const std::string vendors = "VENDOR Acme 9\nVENDOR Zero 0\nVENDOR Other 10\n";
    expect_success(vendors + "BEGIN-VENDOR Acme\nATTRIBUTE In 1 integer\nEND-VENDOR acme\n"
                             "ATTRIBUTE Out 2 integer\n");
    EXPECT_EQ(dict_findattr("In")->vendor, 9);
    EXPECT_EQ(dict_findattr("In")->code, (9u << 16) | 1u);
    EXPECT_EQ(dict_findattr("Out")->vendor, 0);
    // A second BEGIN-VENDOR replaces the first.
    expect_success(vendors + "BEGIN-VENDOR Acme\nBEGIN-VENDOR Other\nATTRIBUTE In 1 integer\n");
    EXPECT_EQ(dict_findattr("In")->vendor, 10);
    // A number that wrapped to -1 still names its vendor; codes stay 32-bit.
    expect_success("VENDOR Wrapped 4294967295\nBEGIN-VENDOR Wrapped\nATTRIBUTE W 1 integer\n");
    EXPECT_EQ(dict_findattr("W")->vendor, -1);
    EXPECT_EQ(dict_findattr("W")->code, 0xFFFF0001u);
    expect_failure(vendors + "BEGIN-VENDOR\n", "dict_init: %P[4] invalid entry");
    expect_failure(vendors + "BEGIN-VENDOR Acme x\n",
                   "dict_init: %P[4] invalid BEGIN-VENDOR entry");
    expect_failure(vendors + "BEGIN-VENDOR Nobody\n", "dict_init: %P[4]: unknown vendor Nobody");
    expect_failure(vendors + "BEGIN-VENDOR Zero\n", "dict_init: %P[4]: unknown vendor Zero");
    expect_failure(vendors + "END-VENDOR Acme x\n", "dict_init: %P[4] invalid END-VENDOR entry");
    expect_failure(vendors + "END-VENDOR Nobody\n", "dict_init: %P[4]: unknown vendor Nobody");
    expect_failure(vendors + "END-VENDOR Acme\n",
                   "dict_init: %P[4]: END-VENDOR Acme does not match any previous BEGIN-VENDOR");
    expect_failure(vendors + "BEGIN-VENDOR Acme\nBEGIN-VENDOR Other\nEND-VENDOR Acme\n",
                   "dict_init: %P[6]: END-VENDOR Acme does not match any previous BEGIN-VENDOR");
}

TEST_F(DictReadTest, TlvBlocks) {
    const std::string base = "ATTRIBUTE P 5 tlv\nATTRIBUTE Q 6 tlv\nATTRIBUTE I 7 integer\n";
    expect_failure(base + "BEGIN-TLV P x\n", "dict_init: %P[4] invalid BEGIN-TLV entry");
    expect_failure(base + "BEGIN-TLV Nobody\n", "dict_init: %P[4]: unknown attribute Nobody");
    expect_failure(base + "BEGIN-TLV I\n", "dict_init: %P[4]: attribute I is not of type tlv");
    expect_failure(base + "END-TLV P x\n", "dict_init: %P[4] invalid END-TLV entry");
    expect_failure(base + "END-TLV Nobody\n", "dict_init: %P[4]: unknown attribute Nobody");
    expect_failure(base + "END-TLV P\n",
                   "dict_init: %P[4]: END-TLV P does not match any previous BEGIN-TLV");
    expect_failure(base + "BEGIN-TLV P\nBEGIN-TLV Q\nEND-TLV P\n",
                   "dict_init: %P[6]: END-TLV P does not match any previous BEGIN-TLV");
    // BEGIN-TLV finds the attribute by name whatever the current vendor.
    expect_success("VENDOR V 9\n" + base +
                   "BEGIN-VENDOR V\nBEGIN-TLV p\nATTRIBUTE S 1 integer\nEND-TLV P\n"
                   "END-VENDOR V\n");
    EXPECT_EQ(dict_findattr("S")->code, (9u << 16) | (1u << 8) | 5u);
}

TEST_F(DictReadTest, BlocksStayInTheirFile) {
    // Blocks left open in an included file end with it.
    dir.write("open.dict", "BEGIN-VENDOR Acme\nBEGIN-TLV P\n");
    expect_success("VENDOR Acme 9\nATTRIBUTE P 5 tlv\n$INCLUDE open.dict\n"
                   "ATTRIBUTE After 300 integer\n");
    EXPECT_EQ(dict_findattr("After")->vendor, 0);
    EXPECT_EQ(dict_findattr("After")->flags, 0u);
    // Blocks of the including file neither reach the included one nor end there.
    dir.write("plain.dict", "ATTRIBUTE Inner 300 integer\n");
    expect_success("VENDOR Acme 9\nATTRIBUTE P 5 tlv\nBEGIN-VENDOR Acme\nBEGIN-TLV P\n"
                   "$INCLUDE plain.dict\nATTRIBUTE Back 2 integer\nEND-TLV P\nEND-VENDOR Acme\n");
    EXPECT_EQ(dict_findattr("Inner")->vendor, 0);
    EXPECT_EQ(dict_findattr("Inner")->code, 300u);
    EXPECT_EQ(dict_findattr("Back")->code, (9u << 16) | (2u << 8) | 5u);
    // Closing the includer's block inside the included file fails there.
    dir.write("close.dict", "END-VENDOR Acme\n");
    expect_failure("VENDOR Acme 9\nBEGIN-VENDOR Acme\n$INCLUDE close.dict\n",
                   "dict_init: " + dir.file("close.dict") +
                       "[1]: END-VENDOR Acme does not match any previous BEGIN-VENDOR");
}

TEST_F(DictReadTest, PendingValuesResolveNewestFirst) {
    dir.write("later.dict", "VALUE Later Shared 9\nATTRIBUTE Later 8 integer\n"
                            "VALUE Quiet Q 1\nATTRIBUTE Quiet 20 integer\n");
    expect_success("VALUE Later Twice 1\n"
                   "VALUE Later Twice 2\n"
                   "VALUE Later Num-A 5\n"
                   "VALUE Later Num-B 5\n"
                   "ATTRIBUTE Other 9 integer\n"
                   "VALUE Other Direct 3\n"
                   "$INCLUDE later.dict\n"
                   "VALUE Later Stored 4\n");
    // Of two pending lines of one name, the earlier line's value stays.
    ASSERT_NE(dict_findvalue(8, "Twice"), nullptr);
    EXPECT_EQ(dict_findvalue(8, "Twice")->value, 1);
    EXPECT_EQ(dict_findvalue(8, "Twice")->attr_code, 8u);
    EXPECT_EQ(dict_findvalue(8, "Shared")->value, 9);
    EXPECT_EQ(dict_findvalue(8, "Stored")->value, 4);
    EXPECT_EQ(pending_values, nullptr);
    // Among pending values of one number the latest line answers for it.
    union {
        ValueRecord record;
        char bytes[sizeof(ValueRecord) + 8];
    } probe = {};
    probe.record.attr_code = 8;
    probe.record.value = 5;
    ValueRecord *by_number = (ValueRecord *)dicttable_find(value_number_index, &probe.record);
    ASSERT_NE(by_number, nullptr);
    EXPECT_STREQ(by_number->name(), "Num-B");
    // The pass marks nothing: values_defined stays off.
    EXPECT_NE(dict_findvalue(20, "Q"), nullptr);
    EXPECT_EQ(dict_findattr("Quiet")->flags & ATTR_FLAG_VALUES_DEFINED, 0u);
}

TEST_F(DictReadTest, APendingValueReplacesADirectOneOfTheSameName) {
    expect_success("VALUE A Name 1\nATTRIBUTE A 1 integer\nVALUE A Name 2\n");
    EXPECT_EQ(dict_findvalue(1, "Name")->value, 1);
}

TEST_F(DictReadTest, PendingValuesAreNotChecked) {
    expect_success("VALUE S X 1\nATTRIBUTE S 1 string\n");
    expect_success("VALUE B X 300\nATTRIBUTE B 1 byte\n");
    expect_success("VALUE A X 1\nATTRIBUTE A 1 integer\nATTRIBUTE T 2 integer\n"
                   "VALUE T Y 1\nVALUE-ALIAS A T\n");
}

TEST_F(DictReadTest, AValueWithoutAttributeFailsAfterTheWholeLoad) {
    dir.write("inc.dict", "VALUE Missing-Two Second 2\n");
    expect_failure("VALUE Missing-One First 1\n$INCLUDE inc.dict\nATTRIBUTE A 1 integer\n",
                   "dict_init: No ATTRIBUTE \"Missing-Two\" defined for VALUE \"Second\"");
    EXPECT_NE(dict_findattr("A"), nullptr);
    // The next load starts with an empty list.
    expect_success("ATTRIBUTE A 1 integer\n");
}

TEST_F(DictReadTest, AValueForATooLongAttributeNameMatchesNoShorterName) {
    const std::string prefix(127, 'a');
    expect_failure("ATTRIBUTE " + prefix + " 1 integer\nVALUE " + prefix + "xyz Name 1\n",
                   "dict_init: No ATTRIBUTE \"" + prefix + "\" defined for VALUE \"Name\"");
    expect_success("ATTRIBUTE " + prefix + " 1 integer\nVALUE " + prefix + " Name 1\n");
}

TEST_F(DictReadTest, UnchangedFilesAreNotReadAgain) {
    dir.write("inc.dict", "ATTRIBUTE Inc 2 integer\n");
    ASSERT_EQ(load("ATTRIBUTE Top 1 integer\n$INCLUDE inc.dict\n"), 0) << dict_lasterror();
    AttributeRecord *before = dict_findattr("Inc");
    const std::string folder = dir.path();
    const fs::path inc = fs::path(folder) / "inc.dict";
    const auto inc_time = fs::last_write_time(inc);
    // Same names and times: answered from memory, even though the text changed.
    dir.write("inc.dict", "broken line\n");
    fs::last_write_time(inc, inc_time);
    EXPECT_EQ(dict_init(folder.c_str(), "top.dict"), 0);
    EXPECT_EQ(dict_findattr("Inc"), before);
    // A new time on the included file: loaded afresh, and the broken line found.
    dir.touch("inc.dict", 10);
    const std::string broken =
        "dict_init: " + dir.file("inc.dict") + "[1] invalid keyword \"broken\"";
    EXPECT_EQ(dict_init(folder.c_str(), "top.dict"), -1);
    EXPECT_EQ(std::string(dict_lasterror()), broken);
    // A failed load is never taken for a current one: the same call reads again.
    dict_seterror("stale");
    EXPECT_EQ(dict_init(folder.c_str(), "top.dict"), -1);
    EXPECT_EQ(std::string(dict_lasterror()), broken);
    dir.write("inc.dict", "ATTRIBUTE Inc2 3 integer\n");
    EXPECT_EQ(dict_init(folder.c_str(), "top.dict"), 0) << dict_lasterror();
    EXPECT_NE(dict_findattr("Inc2"), nullptr);
    EXPECT_EQ(dict_findattr("Inc"), nullptr);
}

#ifndef _WIN32
TEST_F(DictReadTest, AReadErrorIsNoEndOfFile) {
    // A regular file whose reading fails at once.
    EXPECT_EQ(dict_init("", "/proc/self/mem"), -1);
    const std::string prefix =
        "dict_init: /proc/self/mem[1]: Couldn't read dictionary \"/proc/self/mem\": ";
    EXPECT_EQ(std::string(dict_lasterror()).substr(0, prefix.size()), prefix) << dict_lasterror();
}
#endif

} // namespace
