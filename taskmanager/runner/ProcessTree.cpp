#include "taskmanager/runner/ProcessTree.h"

#include "winui/handles.h"

#include <tlhelp32.h>

#include <string>
#include <utility>

namespace {

// How long the processes ended get to be gone: ending one takes
// milliseconds unless something holds it in the system.
const DWORD EndWaitMs = 5000;

ULONGLONG StartTime(HANDLE process) {
    FILETIME created, exited, kernel, user;
    if (!GetProcessTimes(process, &created, &exited, &kernel, &user))
        return 0;
    return (static_cast<ULONGLONG>(created.dwHighDateTime) << 32) | created.dwLowDateTime;
}

struct Member {
    DWORD id;
    ULONGLONG started;
    HANDLE handle;
    std::string program;
};

std::string Named(DWORD id, const std::string &program) {
    return program + " (process " + std::to_string(id) + ")";
}

} // namespace

std::vector<std::string> EndProcessTree(HANDLE root) {
    std::vector<std::string> left;
    // The root first, so that it starts nothing more.
    if (WaitForSingleObject(root, 0) == WAIT_TIMEOUT)
        TerminateProcess(root, 0);
    std::vector<Member> tree{{GetProcessId(root), StartTime(root), root, "the run's child"}};
    std::vector<winui::KernelHandle> opened; // the tree's handles but the root's
    std::vector<DWORD> passed; // not of the tree, or not to be opened
    // Each round ends the processes found started by one of the tree; a
    // round that finds none ends the search.
    for (bool found = true; found;) {
        found = false;
        winui::KernelHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
        if (!snapshot) {
            left.push_back("the processes the run's child started (they cannot be listed)");
            break;
        }
        PROCESSENTRY32 entry = {};
        entry.dwSize = sizeof entry;
        for (BOOL more = Process32First(snapshot.Get(), &entry); more;
             more = Process32Next(snapshot.Get(), &entry)) {
            const DWORD id = entry.th32ProcessID;
            ULONGLONG parentStarted = 0;
            bool known = false, child = false;
            for (const Member &m : tree) {
                known = known || m.id == id;
                if (m.id == entry.th32ParentProcessID) {
                    child = true;
                    parentStarted = m.started;
                }
            }
            for (DWORD p : passed)
                known = known || p == id;
            if (known || !child)
                continue;
            winui::KernelHandle h(OpenProcess(
                PROCESS_TERMINATE | SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id));
            const ULONGLONG started = h ? StartTime(h.Get()) : 0;
            if (!h || started < parentStarted) {
                // Not to be opened: it may be the run's, so it is named. Older
                // than its parent: a stranger under a reused ID.
                if (!h)
                    left.push_back(Named(id, entry.szExeFile));
                passed.push_back(id);
                continue;
            }
            TerminateProcess(h.Get(), 0);
            tree.push_back({id, started, h.Get(), entry.szExeFile});
            opened.push_back(std::move(h));
            found = true;
        }
    }
    const ULONGLONG deadline = GetTickCount64() + EndWaitMs;
    for (size_t i = 0; i < tree.size(); ++i) {
        const ULONGLONG now = GetTickCount64();
        const DWORD wait = now < deadline ? static_cast<DWORD>(deadline - now) : 0;
        if (WaitForSingleObject(tree[i].handle, wait) != WAIT_OBJECT_0)
            left.push_back(Named(tree[i].id, tree[i].program));
    }
    return left;
}
