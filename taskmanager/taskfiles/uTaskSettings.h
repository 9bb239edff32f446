// Settings of the installation that the task files use: Kestrovane.ini in
// the program's folder, read through the ini API. The delivered file sets
// [Defaults] SharedSecret=plomek; there is no built-in value.
#ifndef TASKMANAGER_TASKFILES_UTASKSETTINGS_H
#define TASKMANAGER_TASKFILES_UTASKSETTINGS_H

#include <string>

extern const char InstallationSettingsFile[]; // "Kestrovane.ini"

// The program's folder + InstallationSettingsFile.
std::string InstallationSettingsPath();

// [Defaults] SharedSecret of the installation's settings: the shared secret a
// new task starts with; empty when the file or the key is missing (the wizard
// then has the user type one).
std::string DefaultSharedSecret(const std::string &settingsPath = InstallationSettingsPath());

#endif
