// Test stand-in for a run's child: a Windows console program that does what
// its arguments say, one after the other, so a test can make it write any
// stream of bytes, in parts the test releases one by one.
//
//   out:TEXT    writes TEXT to standard output at once; in TEXT \n stands
//               for LF, \r for CR, \0 for a zero byte, a doubled backslash
//               for a backslash
//   wait:NAME   waits until the test sets the named event NAME
//   set:NAME    sets the named event NAME
//   lines:N:TAG writes the lines "TAG 1" to "TAG N", each ended by CR LF
//   pid         writes "pid=<its process ID> parent=<its parent's ID>" and CR LF
//   spawn ARGS -- starts itself with ARGS (up to "--" or the end) on the
//               same standard handles, waits until that ends, and goes on
//               after "--"
//   leave ARGS -- the same without waiting
//   hang        waits for ever
#include <windows.h>

#include <tlhelp32.h>

#include <cstdlib>
#include <string>

static void Write(const std::string &bytes) {
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), bytes.data(), static_cast<DWORD>(bytes.size()),
              &written, nullptr);
}

static std::string Unescape(const std::string &text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char c = text[++i];
        out += c == 'n' ? '\n' : c == 'r' ? '\r' : c == '0' ? '\0' : c;
    }
    return out;
}

static DWORD ParentId() {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32 entry = {};
    entry.dwSize = sizeof entry;
    DWORD parent = 0;
    for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry))
        if (entry.th32ProcessID == GetCurrentProcessId())
            parent = entry.th32ParentProcessID;
    CloseHandle(snapshot);
    return parent;
}

static HANDLE Event(const std::string &name) {
    return CreateEventA(nullptr, TRUE, FALSE, name.c_str());
}

// Starts this program again with the arguments from `first` up to "--";
// `next` becomes the index of "--" (or the argument count).
static HANDLE Spawn(int first, int &next) {
    char self[MAX_PATH];
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string commandLine = std::string("\"") + self + "\"";
    for (next = first; next < __argc && std::string(__argv[next]) != "--"; ++next) {
        const std::string arg = __argv[next];
        commandLine += arg.find(' ') == std::string::npos ? " " + arg : " \"" + arg + "\"";
    }
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    si.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    si.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION pi = {};
    if (!CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si,
                        &pi))
        std::exit(3);
    CloseHandle(pi.hThread);
    return pi.hProcess;
}

int main() {
    for (int i = 1; i < __argc; ++i) {
        const std::string arg = __argv[i];
        const size_t colon = arg.find(':');
        const std::string verb = arg.substr(0, colon);
        const std::string value = colon == std::string::npos ? "" : arg.substr(colon + 1);
        if (verb == "out") {
            Write(Unescape(value));
        } else if (verb == "wait") {
            WaitForSingleObject(Event(value), INFINITE);
        } else if (verb == "set") {
            SetEvent(Event(value));
        } else if (verb == "lines") {
            const size_t tag = value.find(':');
            const int count = std::atoi(value.substr(0, tag).c_str());
            for (int n = 1; n <= count; ++n)
                Write(value.substr(tag + 1) + " " + std::to_string(n) + "\r\n");
        } else if (verb == "pid") {
            Write("pid=" + std::to_string(GetCurrentProcessId()) +
                  " parent=" + std::to_string(ParentId()) + "\r\n");
        } else if (verb == "spawn" || verb == "leave") {
            HANDLE child = Spawn(i + 1, i);
            if (verb == "spawn")
                WaitForSingleObject(child, INFINITE);
            CloseHandle(child);
        } else if (verb == "hang") {
            Sleep(INFINITE);
        } else {
            return 2;
        }
    }
    return 0;
}
