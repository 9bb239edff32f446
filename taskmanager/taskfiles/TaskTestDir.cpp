/*
 * Gives each test a work folder of its own under the temporary path, with Tasks and Log folders
 * inside it, and removes the folder and everything in it when the object is destroyed. Helpers
 * read and write files byte for byte and check whether a path exists. RunCommandFile runs a
 * command file under cmd.exe and returns everything it printed.
 */
#include "TaskTestDir.h"

#include <windows.h>

#include <fstream>
#include <sstream>

// `dir` must end in a backslash, because the pattern and the child paths are appended to it
// directly. Subfolders are emptied first, because RemoveDirectoryA removes only an empty folder.
static void RemoveTree(const std::string &dir) {
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((dir + "*").c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            std::string name = fd.cFileName;
            if (name == "." || name == "..")
                continue;
            std::string path = dir + name;
            if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(path + "\\");
            else {
                // A read-only file would make DeleteFileA fail, so its attributes are reset first.
                SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileA(path.c_str());
            }
        } while (FindNextFileA(h, &fd));
        FindClose(h);
    }
    // Runs even when the search finds nothing, so an empty folder is still removed.
    RemoveDirectoryA(dir.c_str());
}

TaskTestDir::TaskTestDir() {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    // The process id and this counter keep names apart, both between objects in one process and
    // between processes running at once. For example, the second object in process 4242 gets
    // "...-4242-2\".
    static unsigned counter = 0;
    workDir_ = std::string(temp) + "kestrovane-test-" + std::to_string(GetCurrentProcessId()) +
               "-" + std::to_string(++counter) + "\\";
    CreateDirectoryA(workDir_.c_str(), nullptr);
    CreateDirectoryA((workDir_ + "Tasks").c_str(), nullptr);
    CreateDirectoryA((workDir_ + "Log").c_str(), nullptr);
}

TaskTestDir::~TaskTestDir() {
    RemoveTree(workDir_);
}

// Binary mode keeps CR LF as written. A file that cannot be opened yields an empty string.
std::string ReadWholeFile(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteTextFile(const std::string &path, const std::string &text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

bool PathExists(const std::string &path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Runs the command file as the run does: cmd.exe with one pipe for standard
// output and error, ended with its child by a job object if it hangs.
std::string RunCommandFile(const std::string &cmdPath) {
    // The pipe is created inheritable so that the child can write into it.
    SECURITY_ATTRIBUTES sa = {sizeof sa, nullptr, TRUE};
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &sa, 0))
        return "CreatePipe failed";
    // Only the write end is inherited, so the child's exit can close the pipe.
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES | STARTF_USESHOWWINDOW;
    si.wShowWindow = SW_HIDE;
    si.hStdOutput = writeEnd;
    si.hStdError = writeEnd;
    si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    std::string commandLine = "cmd.exe /c \"" + cmdPath + "\"";
    PROCESS_INFORMATION pi = {};
    HANDLE job = CreateJobObjectA(nullptr, nullptr);
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits = {};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits);
    if (!CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si,
                        &pi)) {
        CloseHandle(readEnd);
        CloseHandle(writeEnd);
        CloseHandle(job);
        return "CreateProcess failed";
    }
    AssignProcessToJobObject(job, pi.hProcess);
    // Our copy of the write end must be closed, or ReadFile would never see the pipe end.
    CloseHandle(writeEnd);
    std::string output;
    char buffer[4096];
    DWORD n = 0;
    while (ReadFile(readEnd, buffer, sizeof buffer, &n, nullptr) && n > 0)
        output.append(buffer, n);
    // Waits at most 30 seconds. Closing the job below kills whatever is left, because of
    // JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE.
    WaitForSingleObject(pi.hProcess, 30000);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    CloseHandle(readEnd);
    CloseHandle(job);
    return output;
}
