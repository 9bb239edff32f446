/*
 * These tests check how options are read from a real Options.ini in a temporary folder, how the
 * start-up value is written and deleted under the current user's real Run key, and how the
 * settings dialog behaves. The dialog is opened through the main window's Settings action. A modal
 * script hands each dialog to a fill callback, which clicks and toggles its controls as a user
 * would. SetUp points the global work folder and options file at a temporary folder and removes
 * this test program's Run value before every test. TearDown removes the value again and clears the
 * globals.
 */
#include "taskmanager/program/uSettings.h"

#include "taskmanager/program/uGlobal.h"
#include "taskmanager/program/uMain.h"
#include "taskmanager/taskfiles/TaskTestDir.h"
#include "taskmanager/taskfiles/uTaskIni.h"
#include "testsupport/modal_script.h"
#include "testsupport/tempfolder.h"
#include "testsupport/test_input.h"
#include "testsupport/window_texts.h"
#include "winui/app.h"
#include "winui/system.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <climits>
#include <functional>
#include <memory>

namespace {

TEST(ReadOptionInteger, ReadsGeneralWithZeroForAnythingElse) {
    TaskTestDir dir;
    std::string ini = dir.WorkDir() + "Options.ini";
    // With no file present every key reads 0.
    EXPECT_EQ(ReadOptionInteger(ini, OptionSplash), 0); // no file

    WriteBytes(ini, "[General]\r\n"
                       "Launch=1\r\n"
                       "Splash = 2 \r\n"
                       "Minimize=1abc\r\n"
                       "MinimizeOnClose=\"1\"\r\n"
                       "[Other]\r\n"
                       "Extra=1\r\n");
    EXPECT_EQ(ReadOptionInteger(ini, OptionLaunch), 1);
    // The profile read trims the blanks before the parse sees them.
    EXPECT_EQ(ReadOptionInteger(ini, OptionSplash), 2); // blanks around a value go
    EXPECT_EQ(ReadOptionInteger(ini, OptionMinimize), 0);
    EXPECT_EQ(ReadOptionInteger(ini, OptionMinimizeOnClose), 1); // as the profile API reads it
    // Another section's key; a key in another case.
    EXPECT_EQ(ReadOptionInteger(ini, "Extra"), 0);
    // The key lookup ignores case.
    EXPECT_EQ(ReadOptionInteger(ini, "splash"), 2);
    EXPECT_EQ(ReadOptionInteger(ini, "Missing"), 0);
}

// The start-up value named after this test program, or "<missing>".
std::string RunValue(const std::string &name) {
    // Only REG_SZ data is accepted; any failure, an absent value included, reads as "<missing>".
    char data[1024] = {};
    DWORD size = sizeof data;
    if (RegGetValueA(HKEY_CURRENT_USER, StartupRunKey, name.c_str(), RRF_RT_REG_SZ, nullptr, data,
                     &size) != ERROR_SUCCESS)
        return "<missing>";
    return data;
}

// The size counts the terminating zero.
void SetRunValue(const std::string &name, const std::string &data) {
    RegSetKeyValueA(HKEY_CURRENT_USER, StartupRunKey, name.c_str(), REG_SZ, data.c_str(),
                    static_cast<DWORD>(data.size() + 1));
}

TEST(StartupValueData, IsTheWholePathInQuotes) {
    EXPECT_EQ(StartupValueData("C:\\Program Files\\Quintarel Tools\\Kestrovane.exe"),
              "\"C:\\Program Files\\Quintarel Tools\\Kestrovane.exe\"");
}

// An installation under a folder with blanks: the value is named by the
// program's title and holds the whole path, so Windows starts that program
// and not "C:\Program".
TEST(StartupValue, PathWithBlanksIsWrittenWholeInQuotesAndDeletedWhenOff) {
    const std::string exe = "C:\\Program Files\\Quintarel Tools\\KV Blank.Test.exe";
    const std::string name = "Kv blank";
    // The title is checked first, so the value looked up is the one SetStartupValue names.
    ASSERT_EQ(winui::TitleFromExePath(exe), name);
    SetStartupValue(true, exe);
    EXPECT_EQ(RunValue(name), "\"" + exe + "\"");
    SetStartupValue(false, exe);
    EXPECT_EQ(RunValue(name), "<missing>");
}

// The settings dialog opened by the main window's Settings action over a
// work folder of its own; the start-up value is this test program's.
class SettingsDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        WorkDir = dir.WorkDir();
        // The globals are set before the main window is built, so its dialog reads and writes this
        // folder's file.
        OptionsFileName = WorkDir + "Options.ini";
        main = std::make_unique<TfrmMain>();
        valueName = winui::TitleFromExePath(winui::ProgramPath());
        // Each test starts without this program's Run value, whatever an earlier run left behind.
        RegDeleteKeyValueA(HKEY_CURRENT_USER, StartupRunKey, valueName.c_str());
    }
    void TearDown() override {
        // The value is deleted again so the real Run key keeps no entry for this test program.
        RegDeleteKeyValueA(HKEY_CURRENT_USER, StartupRunKey, valueName.c_str());
        main.reset();
        WorkDir.clear();
        OptionsFileName.clear();
    }

    // Runs the Settings action; fill sees the dialog as it opens and
    // acts on it as the user would. Returns the dialog's modal result.
    int settings(const std::function<void(TfrmSettings &)> &fill) {
        // This stays -1 if the dialog is never shown to the script.
        int result = -1;
        script.answer([&](winui::ModalRequest &req) {
            auto *dlg = dynamic_cast<TfrmSettings *>(req.form);
            EXPECT_NE(dlg, nullptr);
            if (!dlg)
                return IDCANCEL;
            EXPECT_EQ(GetWindow(dlg->hwnd(), GW_OWNER), main->hwnd());
            fill(*dlg);
            result = dlg->modalResult();
            // A dialog that fill left open is closed with IDCANCEL, while result still records its
            // 0.
            return result ? result : IDCANCEL;
        });
        main->acSettingsExecute();
        return result;
    }
    static void click(winui::Button &b) {
        SendMessageA(b.hwnd(), BM_CLICK, 0, 0);
        // Messages are processed so the click handler has run before any check.
        winui::app().processMessages();
    }
    static void toggle(winui::CheckBox &c) {
        SendMessageA(c.hwnd(), BM_CLICK, 0, 0);
        winui::app().processMessages();
    }
    std::string option(const char *key) {
        // The "<missing>" default tells an absent key apart from an empty one.
        return IniReadString(OptionsFileName, OptionsSection, key, "<missing>");
    }

    TaskTestDir dir;
    std::unique_ptr<TfrmMain> main;
    std::string valueName;
    winui::ModalScript script;
};

TEST_F(SettingsDialogTest, NoOptionsFileOpensUncheckedAndOkWritesAllFourKeys) {
    // A stale value is in place, so OK with Launch off must delete it.
    SetRunValue(valueName, "\"C:\\old\\Kestrovane.exe\"");
    int result = settings([](TfrmSettings &dlg) {
        EXPECT_EQ(dlg.caption(), "Settings");
        RECT r{};
        GetClientRect(dlg.hwnd(), &r);
        EXPECT_EQ(r.right, 388);
        EXPECT_EQ(r.bottom, 296);
        EXPECT_EQ(dlg.pcSettings.activePage(), &dlg.tsGeneral);
        EXPECT_FALSE(dlg.cbLaunch.checked());
        EXPECT_FALSE(dlg.cbSplash.checked());
        EXPECT_FALSE(dlg.cbMinimize.checked());
        EXPECT_FALSE(dlg.chkMinimizeOnClose.checked());
        EXPECT_FALSE(dlg.chkMinimizeOnClose.visible());
        EXPECT_FALSE(dlg.btnApply.visible());
        EXPECT_FALSE(dlg.btnApply.enabled());
        click(dlg.btnOk);
    });
    EXPECT_EQ(result, IDOK);
    // Only the dialog itself was seen; any other box shows its text here.
    EXPECT_TRUE(script.seen().size() == 1) << script.seen().front().text;
    // The four keys, in this order, in a file made for them.
    EXPECT_EQ(ReadBytes(OptionsFileName),
              "[General]\r\nLaunch=0\r\nSplash=0\r\nMinimize=0\r\nMinimizeOnClose=0\r\n");
    // The stale value is gone.
    EXPECT_EQ(RunValue(valueName), "<missing>");

    // Off again with no value to delete is no error either.
    EXPECT_EQ(settings([](TfrmSettings &dlg) { click(dlg.btnOk); }), IDOK);
    // A second OK with the value already absent shows no error box.
    EXPECT_EQ(script.seen().size(), 2u);
}

// Every text of the dialog, read from its live controls, against its table
// word for word.
TEST_F(SettingsDialogTest, TextsAreThoseOfItsTable) {
    using namespace winui_test;
    settings([](TfrmSettings &dlg) {
        EXPECT_EQ(TextOf(dlg.hwnd()), "Settings");
        EXPECT_EQ(TabCaptions(dlg.pcSettings.hwnd()), std::vector<std::string>({"General"}));
        struct Caption {
            const winui::Control *control;
            const char *caption;
        };
        // The boxes from the top down, the buttons from left to right.
        const struct {
            std::vector<Caption> controls;
            // The member pointer picks the edge that must grow from control to control: top for
            // the boxes, left for the buttons.
            LONG RECT::*edge;
        } groups[] = {
            {{{&dlg.cbLaunch, "Launch on Windows startup."},
              {&dlg.cbSplash, "Show splash screen on application startup."},
              {&dlg.cbMinimize, "Minimize to tray on application startup."},
              {&dlg.chkMinimizeOnClose, "Minimize to tray on application close."}},
             &RECT::top},
            {{{&dlg.btnApply, "&Apply"}, {&dlg.btnOk, "&OK"}, {&dlg.btnCancel, "&Cancel"}},
             &RECT::left},
        };
        for (const auto &g : groups) {
            // The edge starts below any real coordinate, so the first control always passes.
            LONG last = LONG_MIN;
            for (const Caption &c : g.controls) {
                EXPECT_EQ(TextOf(c.control->hwnd()), c.caption);
                RECT r{};
                GetWindowRect(c.control->hwnd(), &r);
                EXPECT_GT(r.*g.edge, last) << c.caption;
                last = r.*g.edge;
            }
        }
    });
}

TEST_F(SettingsDialogTest, OnlyOneIsOnAndOkWritesZeroOrOneKeepingMinimizeOnClose) {
    const struct {
        const char *value;
        bool checked;
        const char *written;
    } cases[] = {{"1", true, "1"}, {"2", false, "0"}, {"x", false, "0"}, {"0", false, "0"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        WriteBytes(OptionsFileName, std::string("[General]\r\nSplash=") + c.value +
                                        "\r\nMinimize=" + c.value +
                                        "\r\nMinimizeOnClose=" + c.value + "\r\n");
        settings([&](TfrmSettings &dlg) {
            EXPECT_FALSE(dlg.cbLaunch.checked());
            EXPECT_EQ(dlg.cbSplash.checked(), c.checked);
            EXPECT_EQ(dlg.cbMinimize.checked(), c.checked);
            EXPECT_EQ(dlg.chkMinimizeOnClose.checked(), c.checked);
            click(dlg.btnOk);
        });
        EXPECT_EQ(option(OptionLaunch), "0");
        EXPECT_EQ(option(OptionSplash), c.written);
        EXPECT_EQ(option(OptionMinimize), c.written);
        // Not shown, carried from opening to OK.
        EXPECT_EQ(option(OptionMinimizeOnClose), c.written);
    }
}

TEST_F(SettingsDialogTest, LaunchWritesThisProgramsQuotedPathEveryOk) {
    // Opening 0 turns Launch on. Opening 1 finds it already on from the first OK, yet still
    // rewrites the stale value, so every OK writes the Run value.
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        SetRunValue(valueName, "stale");
        int result = settings([&](TfrmSettings &dlg) {
            EXPECT_EQ(dlg.cbLaunch.checked(), opening == 1);
            if (opening == 0)
                toggle(dlg.cbLaunch);
            click(dlg.btnOk);
        });
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(RunValue(valueName), "\"" + winui::ProgramPath() + "\"");
        EXPECT_EQ(option(OptionLaunch), "1");
    }
    // Off: the value goes.
    settings([](TfrmSettings &dlg) {
        // Turning Launch off deletes the value and writes Launch=0.
        toggle(dlg.cbLaunch);
        click(dlg.btnOk);
    });
    EXPECT_EQ(RunValue(valueName), "<missing>");
    EXPECT_EQ(option(OptionLaunch), "0");
}

TEST_F(SettingsDialogTest, CancelCloseBoxEnterAndEscapeWriteNothing) {
    const std::string before = "[General]\r\nSplash=1\r\n";
    WriteBytes(OptionsFileName, before);
    // These bytes and this value must survive both endings untouched.
    SetRunValue(valueName, "kept");
    const std::function<void(TfrmSettings &)> ends[] = {
        [](TfrmSettings &dlg) { click(dlg.btnCancel); },
        [](TfrmSettings &dlg) {
            SendMessageA(dlg.hwnd(), WM_CLOSE, 0, 0);
            winui::app().processMessages();
        },
    };
    for (const auto &end : ends) {
        settings([&](TfrmSettings &dlg) {
            // The boxes are changed so a stray write would show in the file.
            toggle(dlg.cbLaunch);
            toggle(dlg.cbSplash);
            winui_test::ShowInFront(dlg.hwnd());
            // There is no default or cancel button: Enter outside the
            // buttons and Escape anywhere press neither OK nor Cancel.
            const struct {
                winui::Control *focus;
                WPARAM key;
            } presses[] = {{&dlg.cbLaunch, VK_RETURN},
                           {&dlg.cbLaunch, VK_ESCAPE},
                           {&dlg.btnOk, VK_ESCAPE},
                           {&dlg.btnCancel, VK_ESCAPE}};
            for (const auto &p : presses) {
                p.focus->setFocus();
                // No key press may set a modal result or close the dialog.
                winui_test::PressKey(p.key);
                EXPECT_EQ(dlg.modalResult(), 0);
                EXPECT_TRUE(IsWindowVisible(dlg.hwnd()));
            }
            end(dlg);
        });
        EXPECT_EQ(ReadBytes(OptionsFileName), before);
        EXPECT_EQ(RunValue(valueName), "kept");
    }
}

TEST_F(SettingsDialogTest, OptionsFileThatCannotBeWrittenShowsTheErrorAndStaysOpen) {
    // The Missing folder does not exist, so the ini write fails.
    OptionsFileName = WorkDir + "Missing\\Options.ini";
    int result = settings([](TfrmSettings &dlg) {
        toggle(dlg.cbLaunch);
        click(dlg.btnOk);
    });
    // The dialog's modal result stayed 0; the script's IDCANCEL is what closed it.
    EXPECT_EQ(result, 0); // still open
    ASSERT_EQ(script.seen().size(), 2u);
    // The error box is the first of the two modal windows seen.
    EXPECT_EQ(script.seen()[0].kind, winui::ModalKind::Box);
    EXPECT_EQ(script.seen()[0].icon, winui::BoxIcon::Error);
    EXPECT_NE(script.seen()[0].text.find(OptionsFileName), std::string::npos)
        << script.seen()[0].text;
    // Launch was toggled on, yet no Run value is written, because the failed ini write comes
    // first.
    EXPECT_EQ(RunValue(valueName), "<missing>");
}

} // namespace

