/*
 * Holds the start-up globals and forms two of them: FirstParam splits a command line with
 * NextParam and skips the program name, and FormWorkDir sets WorkDir, then creates its task and
 * log folders.
 */
#include "taskmanager/program/uGlobal.h"

#include "taskmanager/taskfiles/uTaskRecord.h"
#include "winui/folders.h"

std::string CmdParam;
std::string WorkDir;
std::string OptionsFileName;
int SplashOption = 0;

static bool IsBlank(char c) {
    // Any byte of 32 or less separates. The unsigned cast stops 8-bit characters, which are
    // negative as plain char, from counting as blanks.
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
        // A quote toggles quoting and is dropped, so a"b c"d gives ab cd. An unclosed quote runs
        // to the end of the line.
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

void FormWorkDir(const std::string &commonAppData) {
    WorkDir = winui::FormWorkFolder(commonAppData + "\\Kestrovane", "Create work directory");
    for (const std::string &folder : {TasksFolder(WorkDir), LogFolder(WorkDir)})
        winui::CreateMissingFolder(folder);
}
