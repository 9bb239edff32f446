/*
 * Checks both directions of the secret store. Protected values must come back exact, unmarked
 * values from older files must pass through, and damaged, foreign or shortened marked values must
 * fail with an empty result.
 */
#include "taskmanager/taskfiles/uTaskFormat.h"
#include "taskmanager/taskfiles/uTaskSecrets.h"

#include <gtest/gtest.h>

TEST(TaskSecrets, ProtectedValuesOpenToTheClearValue) {
    // Quotes, a percent sign, high bytes, an embedded zero byte and a 600-byte value are all cases
    // that the stored form must carry unchanged.
    const std::string values[] = {
        "plomek", "p\"w#1", "100%", "p\xe4ss\xf6", std::string("nul\0in", 6), std::string(600, 'z'),
    };
    for (const std::string &v : values) {
        std::string stored = ProtectSecret(v);
        EXPECT_TRUE(IsProtectedText(stored));
        EXPECT_EQ(stored.find(v), std::string::npos); // not in the clear
        EXPECT_EQ(stored.find_first_of("\r\n\""), std::string::npos);
        std::string clear;
        EXPECT_TRUE(OpenSecret(stored, clear));
        EXPECT_EQ(clear, v);
    }
    EXPECT_EQ(ProtectSecret(""), "");
}

TEST(TaskSecrets, ClearValuesFromOlderFilesReadUnchanged) {
    // These include an empty value and values that look marked but are not; each must come back
    // exactly as given.
    for (const char *v :
         {"plomek", "", "DPAPI:not ours", "hash:8846f7eaee8fb117ad06bdd830b7586c"}) {
        std::string clear;
        EXPECT_TRUE(OpenSecret(v, clear));
        EXPECT_EQ(clear, v);
    }
}

TEST(TaskSecrets, ValuesThatCannotBeOpenedReadEmpty) {
    std::string good = ProtectSecret("secret");
    std::string blob;
    ASSERT_TRUE(Base64Decode(good.substr(6), blob));
    std::string tampered = blob;
    // Flipping bits near the end keeps the blob decodable, but CryptUnprotectData must then refuse
    // it.
    tampered[tampered.size() - 5] ^= 0x5a;
    const std::string values[] = {
        "dpapi:",
        "dpapi:not base64!",
        "dpapi:" + Base64Encode("a blob made on another machine, not by this one"),
        "dpapi:" + Base64Encode(tampered),
        good.substr(0, good.size() - 4),
    };
    for (const std::string &v : values) {
        // Starting from a non-empty value shows that a failure really clears `clear`.
        std::string clear = "left over";
        EXPECT_FALSE(OpenSecret(v, clear)) << v;
        EXPECT_EQ(clear, "");
    }
}
