/*
 * Options.ini's [General] integers and the current user's Run value at log-on are read and written
 * here, and TfrmSettings edits both. FormCreate fills the check boxes from the file. OK, through
 * btnApplyClick, writes all four keys and then the Run value. A Run write that fails, and any
 * exception that reaches btnOkClick, leaves the dialog open with no modal result.
 */
#include "taskmanager/program/uSettings.h"

#include "taskmanager/program/FormStyle.h"
#include "taskmanager/program/uGlobal.h"
#include "taskmanager/taskfiles/uTaskIni.h"
#include "winui/app.h"
#include "winui/decimal.h"
#include "winui/error.h"
#include "winui/handles.h"
#include "winui/system.h"

#include <windows.h>

// Section and key names of Options.ini; the profile read matches keys without regard to case, so
// "splash" finds Splash.
const char OptionsSection[] = "General";
const char OptionLaunch[] = "Launch";
const char OptionSplash[] = "Splash";
const char OptionMinimize[] = "Minimize";
const char OptionMinimizeOnClose[] = "MinimizeOnClose";

int ReadOptionInteger(const std::string &optionsFile, const char *key) {
    const std::string text = IniReadString(optionsFile, OptionsSection, key, std::string());
    // Anything that is not a whole decimal integer reads 0, as does a missing file or key: "1abc"
    // and "x" both give 0.
    return winui::ParseDecimalInt(text, winui::DecimalBlanks::Refused).value_or(0);
}

const char StartupRunKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";

std::string StartupValueData(const std::string &exePath) {
    // The quotes keep a path with blanks in one piece, so "C:\Program Files\..." is not cut at its
    // first blank.
    return "\"" + exePath + "\"";
}

void SetStartupValue(bool launch, const std::string &exePath) {
    winui::RegistryKey key;
    // The key is created if absent; if it cannot be opened for setting values, nothing is written
    // or raised.
    if (RegCreateKeyExA(HKEY_CURRENT_USER, StartupRunKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                        key.Put(), nullptr) != ERROR_SUCCESS)
        return;
    std::string name = winui::TitleFromExePath(exePath);
    LONG rc = ERROR_SUCCESS;
    if (launch) {
        std::string data = StartupValueData(exePath);
        rc = RegSetValueExA(key.Get(), name.c_str(), 0, REG_SZ,
                            reinterpret_cast<const BYTE *>(data.c_str()),
                            static_cast<DWORD>(data.size() + 1));
    } else {
        // The result is not kept, so rc stays ERROR_SUCCESS: deleting a value that is absent
        // raises nothing.
        RegDeleteValueA(key.Get(), name.c_str());
    }
    if (rc != ERROR_SUCCESS)
        throw winui::Error("Cannot write the start-up value " + name + " under HKEY_CURRENT_USER\\" +
                           StartupRunKey);
}

TfrmSettings::TfrmSettings(winui::Form *owner) {
    create(DialogFormSettings("TfrmSettings", "Settings", 388, 296, owner));

    pcSettings.create(*this, {.bounds = {8, 8, 372, 247}});
    tsGeneral.create(pcSettings, {.caption = "General"});
    winui::CheckBoxSettings cs;
    cs.bounds = {16, 16, 330, 17};
    cs.caption = "Launch on Windows startup.";
    cbLaunch.create(tsGeneral, cs);
    // The check boxes stand 24 pixels apart, from tops 16, 40, 64 to 88.
    cs.bounds.top += 24;
    cs.caption = "Show splash screen on application startup.";
    cbSplash.create(tsGeneral, cs);
    cs.bounds.top += 24;
    cs.caption = "Minimize to tray on application startup.";
    cbMinimize.create(tsGeneral, cs);
    cs.bounds.top += 24;
    cs.caption = "Minimize to tray on application close.";
    // Hidden, yet read on create and written on OK, so its key carries through a round trip as 0
    // or 1.
    cs.visible = false;
    chkMinimizeOnClose.create(tsGeneral, cs);

    // The buttons after the page: Tab walks the check boxes first.
    MakeButtonStrip(Panel1, *this, 41);
    winui::ButtonSettings bs;
    bs.caption = "&Apply";
    bs.bounds = {128, 8, 75, 25};
    // Apply is hidden and disabled; btnOkClick runs its handler directly.
    bs.visible = false;
    btnApply.create(Panel1, bs);
    btnApply.setEnabled(false);
    bs.caption = "&OK";
    bs.bounds = {218, 8, 75, 25};
    bs.visible = true;
    btnOk.create(Panel1, bs);
    bs.caption = "&Cancel";
    bs.bounds = {305, 8, 75, 25};
    btnCancel.create(Panel1, bs);

    btnApply.onClick = [this] { btnApplyClick(); };
    btnOk.onClick = [this] { btnOkClick(); };
    btnCancel.onClick = [this] { btnCancelClick(); };
    // The handler is attached before doCreate, the last step of construction.
    onCreate = [this] { FormCreate(); };
    doCreate();
}

void TfrmSettings::FormCreate() {
    pcSettings.setActivePage(&tsGeneral);
    // A box is checked only when its key reads exactly 1: a stored 2 shows unchecked, and OK
    // rewrites it as 0.
    cbLaunch.setChecked(ReadOptionInteger(OptionsFileName, OptionLaunch) == 1);
    cbSplash.setChecked(ReadOptionInteger(OptionsFileName, OptionSplash) == 1);
    cbMinimize.setChecked(ReadOptionInteger(OptionsFileName, OptionMinimize) == 1);
    chkMinimizeOnClose.setChecked(ReadOptionInteger(OptionsFileName, OptionMinimizeOnClose) == 1);
}

void TfrmSettings::btnOkClick() {
    // btnApplyClick writes nothing unless General is the active page, so it is made active first.
    pcSettings.setActivePage(&tsGeneral);
    btnApplyClick();
    // If btnApplyClick throws, this line is skipped and the dialog stays open.
    setModalResult(IDOK);
}

void TfrmSettings::btnCancelClick() {
    setModalResult(IDCANCEL);
}

static const char *BoolText(bool on) {
    return on ? "1" : "0";
}

void TfrmSettings::btnApplyClick() {
    if (pcSettings.activePage() != &tsGeneral)
        return;
    const bool launch = cbLaunch.checked();
    const bool splash = cbSplash.checked();
    const bool minimize = cbMinimize.checked();
    const bool minimizeOnClose = chkMinimizeOnClose.checked();
    // The keys go in this order, which sets their order in a file made for them.
    IniWriteString(OptionsFileName, OptionsSection, OptionLaunch, BoolText(launch));
    IniWriteString(OptionsFileName, OptionsSection, OptionSplash, BoolText(splash));
    IniWriteString(OptionsFileName, OptionsSection, OptionMinimize, BoolText(minimize));
    IniWriteString(OptionsFileName, OptionsSection, OptionMinimizeOnClose,
                   BoolText(minimizeOnClose));
    // The Run value is written only after all four keys, so a failed ini write leaves the registry
    // as it was.
    SetStartupValue(launch, winui::ProgramPath());
    btnApply.setEnabled(false);
}
