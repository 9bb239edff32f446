#include "taskmanager/taskfiles/uTaskRunSecrets.h"

#include "taskmanager/taskfiles/uEapolSecrets.h"
#include "taskmanager/taskfiles/uTaskCodePages.h"
#include "taskmanager/taskfiles/uTaskErrors.h"
#include "taskmanager/taskfiles/uTaskIni.h"
#include "taskmanager/taskfiles/uTaskRecord.h"
#include "taskmanager/taskfiles/uTaskSecrets.h"
#include "winui/textconv.h"
#include "winui/wholefile.h"

namespace {

// A secret of the task file, opened; empty when it cannot be.
std::string TaskFileSecret(const std::string &path, const char *section, const char *key) {
    std::string clear;
    if (!OpenSecret(IniReadString(path, section, key, std::string()), clear))
        clear.clear();
    return clear;
}

// The file's bytes; empty when it is missing or cannot be read (the run then
// shows what the command interpreter or the client says).
std::string FileOrNothing(const std::string &path) {
    try {
        return winui::ReadWholeFile(path, FILE_SHARE_READ, winui::FileErrorWording::WithReason);
    } catch (const TaskFileError &) {
        return std::string();
    }
}

// Text of code page `from` in code page `to`, characters missing from it
// replaced; empty when the system cannot convert it.
std::string Converted(const std::string &text, UINT from, UINT to) {
    std::wstring wide;
    std::string out;
    if (!winui::CodePageToWide(text, from, 0, wide) || !winui::WideToCodePage(wide, to, 0, out))
        return std::string();
    return out;
}

// The run's environment (the program's own, which the child gets) in code
// page `codePage`, with the variables the command interpreter makes when the
// environment lacks them and whose value is known before the run.
EnvironmentLookup ProcessEnvironment(UINT codePage) {
    return [codePage](const std::string &name, std::string &value) {
        std::wstring wideName;
        if (!winui::CodePageToWide(name, codePage, 0, wideName))
            return false;
        std::wstring wide(32768, L'\0');
        DWORD n = GetEnvironmentVariableW(wideName.c_str(), &wide[0], 32768);
        if (n == 0 || n >= 32768) {
            const std::string upper = winui::AnsiUpperCase(name);
            if (upper == "CD" || upper == "__CD__") {
                n = GetCurrentDirectoryW(32768, &wide[0]);
                if (n == 0 || n >= 32768)
                    return false;
                if (upper == "__CD__" && wide[n - 1] != L'\\')
                    wide[n++] = L'\\';
            } else if (upper == "ERRORLEVEL") {
                value = "0";
                return true;
            } else {
                return false;
            }
        }
        wide.resize(n);
        return winui::WideToCodePage(wide, codePage, 0, value);
    };
}

void Append(std::vector<std::string> &to, const std::vector<std::string> &from) {
    to.insert(to.end(), from.begin(), from.end());
}

} // namespace

std::vector<std::string> TaskRunSecrets(const std::string &workDir, const std::string &taskID,
                                        UINT ansiCodePage, UINT commandCodePage) {
    const std::string taskPath = TaskFilePath(workDir, taskID);
    TaskRecord r;
    r.edtSecret = TaskFileSecret(taskPath, "Options", "-s");
    r.edtPassword = TaskFileSecret(taskPath, "Network", "password");
    r.edtprivate_key_passwd = TaskFileSecret(taskPath, "Network", "private_key_passwd");
    r.edtprivate_key2_passwd = TaskFileSecret(taskPath, "Phase2", "private_key2_passwd");
    std::vector<std::string> secrets =
        RecordSecretForms(r, CodePageCodec(ansiCodePage, commandCodePage));

    // The command file is in the command interpreter's code page; the client
    // gets its arguments in the ANSI code page.
    // %0 is the command file as the run starts it, in quotation marks.
    const std::string commandPath = CommandFilePath(workDir, taskID);
    const std::string command = FileOrNothing(commandPath);
    Append(secrets,
           CommandLineSharedSecrets(
               command, {LeadBytesOf(commandCodePage), ProcessEnvironment(commandCodePage),
                         Converted("\"" + commandPath + "\"", ansiCodePage, commandCodePage)}));
    Append(secrets,
           CommandLineSharedSecrets(Converted(command, commandCodePage, ansiCodePage),
                                    {LeadBytesOf(ansiCodePage), ProcessEnvironment(ansiCodePage),
                                     "\"" + commandPath + "\""}));
    Append(secrets, ConfSecretForms(FileOrNothing(ConfFilePath(workDir, taskID))));
    return secrets;
}
