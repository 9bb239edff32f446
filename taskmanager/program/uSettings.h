// Options.ini: the reading of its [General] integers, the same for every
// reader. (The settings dialog TfrmSettings will live in this unit.)
#ifndef KESTROVANE_USETTINGS_H
#define KESTROVANE_USETTINGS_H

#include <string>

extern const char OptionsSection[]; // "General"
extern const char OptionLaunch[];
extern const char OptionSplash[];
extern const char OptionMinimize[];
extern const char OptionMinimizeOnClose[];

// The text as an integer: an optional sign and decimal digits in the 32-bit
// range, nothing else; defaultValue for anything else ("", "1abc", "x").
int StrToIntDef(const std::string &text, int defaultValue);

// [General] key of the ini file as an integer; 0 when the file, the key or
// a number is missing. An option is on exactly when this gives 1.
int ReadOptionInteger(const std::string &optionsFile, const char *key);

#endif
