// Options.ini: the reading of its [General] integers, the same for every
// reader; the start-up value under the current user's Run key; the
// settings dialog TfrmSettings that writes both.
#ifndef KESTROVANE_USETTINGS_H
#define KESTROVANE_USETTINGS_H

#include "winui/button.h"
#include "winui/checkbox.h"
#include "winui/form.h"
#include "winui/pagecontrol.h"
#include "winui/panel.h"

#include <string>

extern const char OptionsSection[]; // "General"
extern const char OptionLaunch[];
extern const char OptionSplash[];
extern const char OptionMinimize[];
extern const char OptionMinimizeOnClose[];

// [General] key of the ini file as an integer; 0 when the file or the key is
// missing or the value is no whole decimal integer (winui::ParseDecimalInt,
// blanks refused). An option is on exactly when this gives 1.
int ReadOptionInteger(const std::string &optionsFile, const char *key);

// HKCU key of the programs Windows starts at the user's log-on.
extern const char StartupRunKey[]; // "Software\Microsoft\Windows\CurrentVersion\Run"

// The start-up value's data for the executable: its full path in double
// quotes, no arguments.
std::string StartupValueData(const std::string &exePath);

// Writes (launch) or deletes the start-up value named by the application
// title of exePath. A Run key that cannot be opened is passed over, and so
// is a value that cannot be deleted; a write that fails raises
// winui::Error.
void SetStartupValue(bool launch, const std::string &exePath);

class TfrmSettings : public winui::Form {
public:
    // Created hidden, owned by owner, with the options read from the
    // Options.ini of the work folder.
    explicit TfrmSettings(winui::Form *owner);

    void FormCreate();
    void btnOkClick();
    void btnCancelClick();
    void btnApplyClick();

    winui::PageControl pcSettings;
    winui::TabSheet tsGeneral;
    winui::CheckBox cbLaunch;
    winui::CheckBox cbSplash;
    winui::CheckBox cbMinimize;
    winui::CheckBox chkMinimizeOnClose;
    winui::Panel Panel1;
    winui::Button btnApply;
    winui::Button btnOk;
    winui::Button btnCancel;
};

#endif
