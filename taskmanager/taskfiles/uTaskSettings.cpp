/*
 * Finds the settings file in the program's folder and reads its default shared secret, which is
 * empty when the file or key is missing.
 */
#include "taskmanager/taskfiles/uTaskSettings.h"

#include "taskmanager/taskfiles/uTaskIni.h"
#include "winui/system.h"

const char InstallationSettingsFile[] = "Kestrovane.ini";

std::string InstallationSettingsPath() {
    return winui::ProgramFolder() + InstallationSettingsFile;
}

std::string DefaultSharedSecret(const std::string &settingsPath) {
    return IniReadString(settingsPath, "Defaults", "SharedSecret", std::string());
}
