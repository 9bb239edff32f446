#include "uGlobal.h"

#include "msgbox.h"

#include <windows.h>

#include <shlobj.h>

std::string CmdParam;
std::string WorkDir;
std::string OptionsFileName;
int SplashOption = 0;

static bool IsBlank(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

// Reads the parameter at pos (blanks before it skipped) and moves pos past
// it; false at the end of the line.
static bool NextParam(const std::string &line, size_t &pos, std::string &param) {
    while (pos < line.size() && IsBlank(line[pos]))
        ++pos;
    if (pos >= line.size())
        return false;
    param.clear();
    bool quoted = false;
    for (; pos < line.size() && (quoted || !IsBlank(line[pos])); ++pos) {
        if (line[pos] == '"')
            quoted = !quoted;
        else
            param += line[pos];
    }
    return true;
}

std::string FirstParam(const std::string &commandLine) {
    size_t pos = 0;
    std::string param;
    if (!NextParam(commandLine, pos, param)) // the program name
        return std::string();
    while (NextParam(commandLine, pos, param))
        if (!param.empty())
            return param;
    return std::string();
}

std::string CommonAppDataFolder() {
    char path[MAX_PATH] = {};
    SHGetSpecialFolderPathA(nullptr, path, CSIDL_COMMON_APPDATA, TRUE);
    return path;
}

static bool DirectoryExists(const std::string &path) {
    DWORD attr = GetFileAttributesA(path.c_str());
    return attr != INVALID_FILE_ATTRIBUTES && (attr & FILE_ATTRIBUTE_DIRECTORY);
}

void FormWorkDir(const std::string &commonAppData) {
    WorkDir = commonAppData + "\\Kestrovane";
    if (!DirectoryExists(WorkDir) && !CreateDirectoryA(WorkDir.c_str(), nullptr)) {
        winui::ShowMessage("Create work directory(" + WorkDir + ") failed!");
        WorkDir.clear();
    }
    WorkDir += "\\";
    for (const char *name : {"Tasks", "Log"}) {
        std::string folder = WorkDir + name;
        if (!DirectoryExists(folder))
            CreateDirectoryA(folder.c_str(), nullptr);
    }
}
