// Test stand-in for eapol_test.exe under Wine. Wine starts a Linux program
// detached from the caller: cmd.exe does not wait for it and its output
// never reaches the caller's pipe. So the stand-in is a Windows program: it
// turns the -c path into a Linux path, has eapol_test_run.sh (beside it) run
// Debian's eapol_test into a file, waits for it, and relays output and exit
// code. Arguments are split by the Windows rules, as the real program's are.
#include <windows.h>

#include <shellapi.h>

#include <string>

typedef char *(CDECL *UnixNameFn)(LPCWSTR);

static std::wstring Quote(const std::wstring &a) {
    if (!a.empty() && a.find_first_of(L" \t\"") == std::wstring::npos)
        return a;
    std::wstring q = L"\"";
    size_t backslashes = 0;
    for (wchar_t c : a) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        q.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        q += c;
        backslashes = 0;
    }
    q.append(backslashes * 2, L'\\');
    return q + L"\"";
}

static std::wstring UnixName(const std::wstring &path) {
    auto toUnix = reinterpret_cast<UnixNameFn>(reinterpret_cast<void (*)()>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (!toUnix)
        return path;
    char *name = toUnix(path.c_str());
    if (!name)
        return path;
    int n = MultiByteToWideChar(CP_UTF8, 0, name, -1, nullptr, 0);
    std::wstring w(n, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, name, -1, &w[0], n);
    HeapFree(GetProcessHeap(), 0, name);
    w.resize(n - 1);
    return w;
}

static std::string ReadFileBytes(const std::wstring &path) {
    std::string data;
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return data;
    char buffer[65536];
    DWORD n = 0;
    while (ReadFile(h, buffer, sizeof buffer, &n, nullptr) && n > 0)
        data.append(buffer, n);
    CloseHandle(h);
    return data;
}

int main() {
    int argc = 0;
    wchar_t **argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring dir = self;
    dir.resize(dir.find_last_of(L'\\') + 1);

    wchar_t temp[MAX_PATH], out[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    GetTempFileNameW(temp, L"eap", 0, out);
    const std::wstring rcPath = std::wstring(out) + L".rc";

    std::wstring commandLine = Quote(dir + L"eapol_test_run.sh") + L" " + Quote(UnixName(out));
    for (int i = 1; i < argc; ++i) {
        std::wstring a = argv[i];
        if (a.compare(0, 2, L"-c") == 0)
            a = L"-c" + UnixName(a.substr(2));
        commandLine += L" " + Quote(a);
    }
    STARTUPINFOW si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    if (!CreateProcessW(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                        &pi))
        return 125;
    for (int waited = 0; GetFileAttributesW(rcPath.c_str()) == INVALID_FILE_ATTRIBUTES;
         waited += 20) {
        if (waited > 120000)
            return 124;
        Sleep(20);
    }
    std::string output = ReadFileBytes(out);
    int rc = atoi(ReadFileBytes(rcPath).c_str());
    DeleteFileW(out);
    DeleteFileW(rcPath.c_str());
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), output.data(), static_cast<DWORD>(output.size()),
              &written, nullptr);
    return rc;
}
