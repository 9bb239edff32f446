/*
 * Drives the program's start-up routine LomvardiMain inside this process and checks its results:
 * the folders it creates or moves, the boxes it shows, WorkDir, and what the main window displays.
 * Each test uses temporary folders as the common application data folder and the program folder. A
 * thread timer set before each start reads the main window's state and closes it, which lets the
 * start return. ModalScript collects the boxes shown during a run so the tests can check them. The
 * last two tests call ShellMoveFiles directly, on one named file and on a pattern.
 */
#include "dictmanager/Dictmain.h"
#include "dictmanager/Lomvardi.h"
#include "dictmanager/Uglobal.h"
#include "testsupport/modal_script.h"
#include "testsupport/tempfolder.h"
#include "winui/app.h"
#include "winui/system.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <vector>

namespace {

using Rows = std::vector<std::string>;

// What the main window showed when the timer closed it.
struct MainWindowSeen {
    bool shown = false;
    std::string caption;
    std::string title;
    Rows rows;
} seen;

// Runs every 20 ms while LomvardiMain pumps messages. Until frmDictMain exists it returns without
// killing the timer, so a later tick finds the window. It then records the window's state once and
// closes the window, which ends the run.
void CALLBACK CloseMainWindow(HWND, UINT, UINT_PTR id, DWORD) {
    if (!frmDictMain)
        return;
    // The timer is killed before anything is read, so each start records at most one window.
    KillTimer(nullptr, id);
    seen.shown = IsWindowVisible(frmDictMain->hwnd()) != FALSE;
    seen.caption = frmDictMain->caption();
    // Start-up changes the application title from its default, as the first test checks, so the
    // title is read here along with the caption.
    seen.title = winui::app().title();
    seen.rows = frmDictMain->lstDict.items();
    frmDictMain->close();
}

std::string ExeTitle() {
    return winui::TitleFromExePath(winui::ProgramPath());
}

// Start-up over folders of its own: the common application data folder and
// the program's folder are given, everything else is the real program.
class StartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        MakeFolder(appData());
        MakeFolder(program());
        // seen is a global, so it is reset to keep one test's window state out of the next.
        seen = MainWindowSeen();
        // A new process: the application object has its default title.
        winui::app().setTitle(ExeTitle());
        // WorkDir is a program global; clearing it means a test sees only what this start set.
        WorkDir.clear();
    }

    std::string appData() const { return base.path() + "\\appdata"; }
    std::string program() const { return base.path() + "\\prog"; }
    std::string dictFolder() const { return appData() + "\\Quintarel\\dictionary"; }

    int start(const std::string &appDataFolder) {
        // This timer has no window, so its callback runs from whatever message loop LomvardiMain
        // is in. It is killed afterwards in case the window never appeared.
        UINT_PTR timer = SetTimer(nullptr, 0, 20, CloseMainWindow);
        // program() has no trailing backslash, so one is added to the program folder passed in.
        int code = LomvardiMain({appDataFolder, program() + "\\"});
        KillTimer(nullptr, timer);
        return code;
    }
    int start() { return start(appData()); }

    TempFolder base;
    winui::ModalScript script;
};

TEST_F(StartupTest, FirstStartCreatesTheFoldersAndRunsTheWindow) {
    EXPECT_EQ(start(), 0);
    // A clean first start shows no box.
    EXPECT_TRUE(script.seen().empty());
    EXPECT_EQ(WorkDir, appData() + "\\Quintarel\\");
    EXPECT_TRUE(FolderExists(dictFolder()));
    EXPECT_TRUE(seen.shown);
    EXPECT_EQ(seen.caption, "Dictionary Manager");
    EXPECT_EQ(seen.title, "Dictionary Manager");
    // frmDictMain is null again after the run, so the next start builds a new window.
    EXPECT_EQ(frmDictMain, nullptr);

    // The mutex went with the first run: a later start runs normally and
    // finds what the first left.
    WriteBytes(dictFolder() + "\\dictionary.custom", "$INCLUDE a.dict\r\n");
    // Reset so the rows checked below come only from the second run.
    seen = MainWindowSeen();
    EXPECT_EQ(start(), 0);
    EXPECT_TRUE(script.seen().empty());
    // The list shows the file named by the $INCLUDE line of dictionary.custom.
    EXPECT_EQ(seen.rows, Rows{"a.dict"});
}

TEST_F(StartupTest, SecondCopyShowsItIsRunningAndTouchesNothing) {
    // Holding a mutex of this name makes the program see a copy already running. The start must
    // still return 0.
    HANDLE first = CreateMutexA(nullptr, TRUE, "Lomvardi.exe");
    // A start that went ahead would move this old dictionary folder; the test checks that it
    // stays.
    MakeFolder(program() + "\\dictionary");
    WriteBytes(program() + "\\dictionary\\a.dict", "x");
    EXPECT_EQ(start(), 0);
    CloseHandle(first);
    ASSERT_EQ(script.seen().size(), 1u);
    EXPECT_EQ(script.seen()[0].text, "Application Already Running");
    // The box caption is still the default title made from the exe path.
    EXPECT_EQ(script.seen()[0].caption, ExeTitle());
    EXPECT_EQ(script.seen()[0].icon, winui::BoxIcon::None);
    EXPECT_FALSE(seen.shown);
    // Nothing is created under the data folder.
    EXPECT_FALSE(FolderExists(appData() + "\\Quintarel"));
    EXPECT_TRUE(FileExists(program() + "\\dictionary\\a.dict"));
}

TEST_F(StartupTest, OldDictionaryFolderIsMovedInWithAllItsFiles) {
    // Several plain files alone are what a single shell move of "*.*" fails
    // on under Wine; a subfolder moves with its contents.
    const std::vector<std::vector<const char *>> cases = {
        {"a.dict", "b.dict", "c.txt", "noext"},
        {"a.dict", "b.dict", "sub\\d.dict"},
    };
    for (const auto &files : cases) {
        SCOPED_TRACE(files.size());
        std::string old = program() + "\\dictionary";
        MakeFolder(old);
        MakeFolder(appData() + "\\Quintarel");
        MakeFolder(dictFolder());
        for (const char *f : files) {
            // A name containing a backslash lies in the sub folder, which is made first.
            if (strchr(f, '\\'))
                MakeFolder(old + "\\sub");
            WriteBytes(old + "\\" + f, std::string("content of ") + f);
        }
        // A file already in the target folder must survive the move unchanged.
        WriteBytes(dictFolder() + "\\kept.dict", "kept");

        EXPECT_EQ(start(), 0);
        for (const char *f : files)
            EXPECT_EQ(ReadBytes(dictFolder() + "\\" + f), std::string("content of ") + f) << f;
        EXPECT_EQ(ReadBytes(dictFolder() + "\\kept.dict"), "kept");
        EXPECT_FALSE(FolderExists(old));
        EXPECT_TRUE(seen.shown);
        EXPECT_TRUE(script.seen().empty());
        // The start already removed the old folder; this clears the target so the next case begins
        // empty.
        RemoveTree(dictFolder());
    }
}

TEST_F(StartupTest, EmptyOldDictionaryFolderIsRemoved) {
    // An empty old folder has nothing to move and is simply deleted.
    MakeFolder(program() + "\\dictionary");
    EXPECT_EQ(start(), 0);
    EXPECT_FALSE(FolderExists(program() + "\\dictionary"));
    EXPECT_TRUE(script.seen().empty());
}

TEST_F(StartupTest, WorkFolderThatCannotBeCreatedFallsBackToTheDriveRoot) {
    // The root of the current drive is where the program then works.
    char startFolder[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, startFolder);
    SetCurrentDirectoryA(base.path().c_str());
    // The drive root of the temp folder: for example, a base of C:\Temp\x gives C:\.
    char root[4] = {base.path()[0], ':', '\\', 0};
    std::string rootDict = std::string(root) + "dictionary";
    // The program may create a dictionary folder at that root, so it is removed afterwards only if
    // this test made it.
    bool hadRootDict = FolderExists(rootDict);

    // The parent does not exist, so creating Quintarel under it fails.
    std::string missing = base.path() + "\\no such folder";
    EXPECT_EQ(start(missing), 0);
    // Restored right after the start, before any assertion can return early.
    SetCurrentDirectoryA(startFolder);
    if (!hadRootDict)
        RemoveDirectoryA(rootDict.c_str());

    // At least one box: more may follow the first.
    ASSERT_GE(script.seen().size(), 1u);
    EXPECT_EQ(script.seen()[0].text, "Create directory(" + missing + "\\Quintarel) failed!");
    EXPECT_EQ(script.seen()[0].caption, ExeTitle());
    // The bare root "\" refers to the current drive set above.
    EXPECT_EQ(WorkDir, "\\");
    EXPECT_TRUE(seen.shown);
}

TEST_F(StartupTest, DictionaryFolderThatCannotBeCreatedIsReported) {
    // A file where the dictionary folder should be.
    MakeFolder(appData() + "\\Quintarel");
    // A file under the dictionary folder's name makes creating that folder fail.
    WriteBytes(dictFolder(), "not a folder");
    EXPECT_EQ(start(), 0);
    ASSERT_EQ(script.seen().size(), 1u);
    EXPECT_EQ(script.seen()[0].text,
              "Create dictionary directory(" + appData() + "\\Quintarel\\dictionary) failed!");
    EXPECT_EQ(script.seen()[0].caption, ExeTitle());
    // The window still opens after the failure is reported.
    EXPECT_TRUE(seen.shown);
}

TEST(ShellMoveFiles, MovesOneNamedFile) {
    TempFolder base;
    MakeFolder(base.path() + "\\to");
    WriteBytes(base.path() + "\\one.dict", "1");
    // The target is an existing folder, so the file keeps its name inside it.
    ShellMoveFiles(base.path() + "\\one.dict", base.path() + "\\to");
    EXPECT_EQ(ReadBytes(base.path() + "\\to\\one.dict"), "1");
    EXPECT_FALSE(FileExists(base.path() + "\\one.dict"));
}

TEST(ShellMoveFiles, PatternIntoATargetThatIsNoFolderLosesNothing) {
    // Moving match by match would rename the first file to the target and
    // let the next replace it.
    const struct {
        const char *name;
        const char *targetFile; // nullptr: the target is missing
    } cases[] = {
        {"missing target", nullptr},
        {"target is a file", "precious"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder base;
        std::string old = base.path() + "\\old", target = base.path() + "\\to";
        MakeFolder(old);
        WriteBytes(old + "\\a.dict", "a");
        WriteBytes(old + "\\b.dict", "b");
        // Only the second case puts a file at the target path.
        if (c.targetFile)
            WriteBytes(target, c.targetFile);
        ShellMoveFiles(old + "\\*.*", target);
        if (c.targetFile) {
            // The file at the target keeps its content.
            EXPECT_EQ(ReadBytes(target), c.targetFile);
        }
        for (const char *name : {"a", "b"}) {
            std::string file = std::string(name) + ".dict";
            // Each file passes if it is either still in old or moved into target as a folder; only
            // a file found in neither place fails.
            EXPECT_TRUE(ReadBytes(old + "\\" + file) == name ||
                        ReadBytes(target + "\\" + file) == name)
                << file << " lost";
        }
    }
}

} // namespace
