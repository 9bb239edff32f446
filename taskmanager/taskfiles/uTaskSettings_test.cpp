#include "taskmanager/taskfiles/uTaskSettings.h"
#include "testsupport/tempfolder.h"
#include "winui/system.h"

#include <gtest/gtest.h>

#include <windows.h>

TEST(TaskSettings, DefaultSharedSecretComesFromTheInstallationSettings) {
    TempFolder folder;
    const std::string path = folder.path() + "\\Kestrovane.ini";
    // All cases share one path, so the no-file case must run before any case writes the file.
    const struct {
        const char *file; // nullptr: no file
        const char *secret;
    } cases[] = {
        {nullptr, ""},
        {"[Defaults]\r\n", ""},
        {"[Other]\r\nSharedSecret=not this\r\n", ""},
        {"[defaults]\r\nsharedsecret = lab secret \r\n", "lab secret"},
        {"[Defaults]\r\nSharedSecret=\r\n", ""},
    };
    for (const auto &c : cases) {
        if (c.file)
            WriteBytes(path, c.file);
        EXPECT_EQ(DefaultSharedSecret(path), c.secret) << (c.file ? c.file : "no file");
    }
    EXPECT_EQ(DefaultSharedSecret(folder.path() + "\\missing\\Kestrovane.ini"), "");
}

TEST(TaskSettings, DeliveredSettingsHoldTheSharedSecret) {
    // The delivered file is reached through the Z: drive, with its forward slashes turned into
    // backslashes.
    std::string path = "Z:" DELIVERED_SETTINGS;
    for (char &c : path)
        if (c == '/')
            c = '\\';
    EXPECT_EQ(DefaultSharedSecret(path), "plomek");
}

TEST(TaskSettings, SettingsFileBesideTheProgramIsRead) {
    const std::string path = winui::ProgramFolder() + "Kestrovane.ini";
    // The default path is beside the test program, so no such file may exist beforehand. The file
    // is deleted before the check, so a failing check does not leave it behind.
    ASSERT_FALSE(FileExists(path));
    EXPECT_EQ(DefaultSharedSecret(), "");
    WriteBytes(path, "[Defaults]\r\nSharedSecret=beside\r\n");
    const std::string secret = DefaultSharedSecret();
    DeleteFileA(path.c_str());
    EXPECT_EQ(secret, "beside");
}
