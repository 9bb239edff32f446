/*
 * Test helpers that run a command file under cmd.exe and read what it prints. RunCommandFile
 * collects standard output and error through one pipe. OutputLines splits that text into lines,
 * and EchoedArguments turns the hex lines from the argument-echo program back into bytes. A test
 * runs the file first and passes the output to either of the other two.
 */
#include "testsupport/commandrun.h"

#include "winui/handles.h"

#include <windows.h>

// Runs the command file as the run does: cmd.exe with one pipe for standard
// output and error, ended with its child by a job object if it hangs.
std::string RunCommandFile(const std::string &cmdPath) {
    // The pipe handles are made inheritable so the child can write to them.
    SECURITY_ATTRIBUTES sa = {sizeof sa, nullptr, TRUE};
    winui::KernelHandle readEnd, writeEnd;
    if (!CreatePipe(readEnd.Put(), writeEnd.Put(), &sa, 0))
        return "CreatePipe failed";
    // The read end is then taken back from inheritance, so only this process holds it.
    SetHandleInformation(readEnd.Get(), HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES | STARTF_USESHOWWINDOW;
    si.wShowWindow = SW_HIDE;
    si.hStdOutput = writeEnd.Get();
    si.hStdError = writeEnd.Get();
    si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    std::string commandLine = "cmd.exe /c \"" + cmdPath + "\"";
    PROCESS_INFORMATION pi = {};
    winui::KernelHandle job(CreateJobObjectA(nullptr, nullptr));
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits = {};
    // KILL_ON_JOB_CLOSE ends every process in the job once `job` is closed on return, so a hung
    // child and its children do not outlive the run.
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    SetInformationJobObject(job.Get(), JobObjectExtendedLimitInformation, &limits, sizeof limits);
    if (!CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si,
                        &pi))
        return "CreateProcess failed";
    winui::KernelHandle process(pi.hProcess), thread(pi.hThread);
    AssignProcessToJobObject(job.Get(), process.Get());
    // Only the child holds the write end now: the reads end with its output.
    writeEnd.Reset();
    std::string output;
    char buffer[4096];
    DWORD n = 0;
    // The loop ends when ReadFile fails or reads nothing, which happens once every holder of the
    // write end has closed it.
    while (ReadFile(readEnd.Get(), buffer, sizeof buffer, &n, nullptr) && n > 0)
        output.append(buffer, n);
    // The wait lasts at most 30 seconds. The output is returned either way, and closing the job
    // ends anything still running.
    WaitForSingleObject(process.Get(), 30000);
    return output;
}

std::vector<std::string> OutputLines(const std::string &output) {
    std::vector<std::string> lines;
    size_t pos = 0;
    for (size_t end; (end = output.find('\n', pos)) != std::string::npos; pos = end + 1)
        lines.push_back(output.substr(pos, end - pos - (end > pos && output[end - 1] == '\r')));
    // A last line without a line end is kept, and text ending in a line end adds no empty line.
    if (pos < output.size())
        lines.push_back(output.substr(pos));
    return lines;
}

std::vector<std::string> EchoedArguments(const std::string &output) {
    std::vector<std::string> args;
    for (const std::string &line : OutputLines(output)) {
        // Only non-empty lines made wholly of lowercase hex digits count, so lines holding other
        // characters are skipped.
        if (line.empty() || line.find_first_not_of("0123456789abcdef") != std::string::npos)
            continue; // cmd.exe's echo of the line
        std::string arg;
        // Each pair of digits becomes one byte, so "4120" gives "A " (0x41, 0x20). An odd last
        // digit is dropped.
        for (size_t i = 0; i + 1 < line.size(); i += 2)
            arg += static_cast<char>(std::stoi(line.substr(i, 2), nullptr, 16));
        args.push_back(arg);
    }
    return args;
}
