/*
 * Checks the text of each error the whole-file calls raise, then the read and write round trip,
 * read sharing and handle release, on files in a temporary folder. The expected reasons come from
 * SysErrorMessage, so they match whatever language the system answers in.
 */
#include "winui/wholefile.h"

#include "testsupport/tempfolder.h"
#include "winui/system.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>

namespace {

using winui::FileErrorWording;

// The text of the error the call raises; "" when it raises none.
std::string ErrorOf(const std::function<void()> &call) {
    // Catches only FileError; any other exception escapes and fails the test.
    try {
        call();
    } catch (const winui::FileError &e) {
        return e.what();
    }
    return "";
}

TEST(WholeFile, ErrorsAreWordedAsTheCallerAsks) {
    TempFolder dir;
    // The file does not exist, so opening it fails with file-not-found.
    const std::string missing = dir.path() + "\\missing.txt";
    // Its folder does not exist, so creating it fails with path-not-found rather than
    // file-not-found.
    const std::string noFolder = dir.path() + "\\no folder\\x.txt";
    const std::string notFound = winui::SysErrorMessage(ERROR_FILE_NOT_FOUND);
    const std::string pathNotFound = winui::SysErrorMessage(ERROR_PATH_NOT_FOUND);
    const struct {
        std::function<void()> call;
        std::string error;
    } cases[] = {
        {[&] { winui::ReadWholeFile(missing, FILE_SHARE_READ, FileErrorWording::Plain); },
         "Cannot open file " + missing},
        {[&] { winui::ReadWholeFile(missing, FILE_SHARE_READ, FileErrorWording::WithReason); },
         "Cannot open file \"" + missing + "\". " + notFound},
        {[&] { winui::WriteWholeFile(noFolder, "x", FileErrorWording::Plain); },
         "Cannot create file " + noFolder},
        {[&] { winui::WriteWholeFile(noFolder, "x", FileErrorWording::WithReason); },
         "Cannot create file \"" + noFolder + "\". " + pathNotFound},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ErrorOf(c.call), c.error);
    // A failed write cannot be brought about here, so the Write step is worded directly, with a
    // disk-full code.
    EXPECT_EQ(winui::FileStepError(winui::FileStep::Write, missing, ERROR_DISK_FULL,
                                   FileErrorWording::WithReason)
                  .what(),
              "Cannot write file \"" + missing + "\". " + winui::SysErrorMessage(ERROR_DISK_FULL));
    // Plain wording has no write text of its own, so the Write step reads as a create.
    EXPECT_STREQ(winui::FileStepError(winui::FileStep::Write, missing, ERROR_DISK_FULL,
                                      FileErrorWording::Plain)
                     .what(),
                 ("Cannot create file " + missing).c_str());
}

TEST(WholeFile, ReadsWhatOthersAllowAndLeavesTheFileFree) {
    TempFolder dir;
    const std::string path = dir.path() + "\\data.bin";
    // The length is given because the literal holds a NUL. The round trip shows that neither the
    // NUL nor the CR LF is changed or cut off.
    const std::string bytes("a\0b\r\nc", 6);
    winui::WriteWholeFile(path, bytes, FileErrorWording::WithReason);
    EXPECT_EQ(winui::ReadWholeFile(path, FILE_SHARE_READ, FileErrorWording::WithReason), bytes);
    {
        // Another program writes the file: only a reader that shares writing gets in.
        HANDLE writer = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(writer, INVALID_HANDLE_VALUE);
        // While the writer holds the file open for writing, a reader that shares reading only is
        // refused, and the refusal arrives as a FileError.
        EXPECT_NE(
            ErrorOf([&] { winui::ReadWholeFile(path, FILE_SHARE_READ, FileErrorWording::Plain); }),
            "");
        // Sharing writing as well lets the read through, and the content comes back unchanged.
        EXPECT_EQ(
            winui::ReadWholeFile(path, FILE_SHARE_READ | FILE_SHARE_WRITE, FileErrorWording::Plain),
            bytes);
        CloseHandle(writer);
    }
    // Neither the read nor the write keeps a handle: the file opens for
    // nobody else and goes.
    winui::WriteWholeFile(path, "", FileErrorWording::Plain);
    // Share mode 0 with DELETE access succeeds only when no other handle to the file is open, so
    // this shows that neither call kept one.
    HANDLE alone = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, 0, nullptr,
                               OPEN_EXISTING, 0, nullptr);
    EXPECT_NE(alone, INVALID_HANDLE_VALUE);
    CloseHandle(alone);
    // An empty file reads as "": the first ReadFile already returns 0 bytes.
    EXPECT_EQ(winui::ReadWholeFile(path, FILE_SHARE_READ, FileErrorWording::Plain), "");
    EXPECT_TRUE(DeleteFileA(path.c_str()));
}

} // namespace
