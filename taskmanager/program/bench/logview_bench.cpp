// Benchmark of the Log View (not a test): the load of a task's log of 1, 4
// and 10 MB through the main window, against a floor measured in the same
// session: the same file read whole, plus a bare rich edit taking the same
// bytes in one EM_STREAMIN. While the window works, a thread of its own
// sends it WM_NULL every few milliseconds and keeps the longest wait for an
// answer: the window's longest unanswered stretch. Then Down is pressed over
// four rows with such logs, once as a held key (keys 50 ms apart) and once
// with a pause of a second on each row, and the stretch is kept again. The
// process's peak memory is printed after each stage.
//
//   logview_bench.exe [rounds [MB for the keys' rows]]   (defaults 1, 8)
#include "taskmanager/program/bench/bench_clock.h"
#include "taskmanager/program/uGlobal.h"
#include "taskmanager/program/uMain.h"
#include "taskmanager/scheduler/jclTaskSche.h"
#include "taskmanager/taskfiles/TaskTestDir.h"
#include "taskmanager/taskfiles/uTaskIni.h"
#include "taskmanager/taskfiles/uTaskRecord.h"
#include "testsupport/tempfolder.h"
#include "winui/app.h"
#include "winui/wholefile.h"

#include <windows.h>

#include <psapi.h>
#include <richedit.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

// A log of real size: runs of 2,500 lines of about 54 bytes, each between
// its Started and Finished banners, up to the size asked for.
std::string MakeLog(size_t bytes) {
    std::string log;
    log.reserve(bytes + 200000);
    const char *lines[] = {
        "EAP: EAP entering state RECEIVED",
        "EAPOL: SUPP_BE entering state REQUEST",
        "RADIUS message: code=11 (Access-Challenge) identifier=3 length=1090",
        "   Attribute 79 (EAP-Message) length=255",
        "SSL: SSL_connect:SSLv3/TLS read server hello",
        "EAP-PEAP: received 1396 bytes encrypted data for Phase 2",
    };
    for (int run = 0; log.size() < bytes; ++run) {
        log += "----------------------------------12/1/2026 3:04:05 AM [PEAP user] "
               "Started-----------------------------------\r\n";
        for (int i = 0; i < 2500 && log.size() < bytes; ++i) {
            log += lines[i % 6];
            log += "\r\n";
        }
        log += "---------------------------------12/1/2026 3:04:06 AM [PEAP user] "
               "Finished---------------------------------\r\n\r\n";
    }
    return log;
}

// The longest wait for the window's answer since the last reset, and the
// most memory committed meanwhile (sampled by a thread of its own, which a
// window that does not answer does not hold up).
class Watchdog {
public:
    explicit Watchdog(HWND window)
        : window_(window), sender_([this] { send(); }), sampler_([this] { sample(); }) {}
    ~Watchdog() {
        stop_ = true;
        sender_.join();
        sampler_.join();
    }
    // Waits that began before are not counted.
    void reset() {
        ++epoch_;
        longestUs_ = 0;
        mostCommitted_ = 0;
    }
    double longestMs() const { return static_cast<double>(longestUs_.load()) / 1000.0; }
    double mostCommittedMB() const {
        return static_cast<double>(mostCommitted_.load()) / (1024.0 * 1024.0);
    }

private:
    void send() {
        while (!stop_) {
            const int epoch = epoch_;
            const double t0 = Now();
            DWORD_PTR result = 0;
            SendMessageTimeoutA(window_, WM_NULL, 0, 0, SMTO_NORMAL, 120000, &result);
            const long long waited = static_cast<long long>((Now() - t0) * 1e6);
            long long seen = longestUs_.load();
            while (epoch == epoch_ && waited > seen &&
                   !longestUs_.compare_exchange_weak(seen, waited)) {
            }
            Sleep(5);
        }
    }
    void sample() {
        while (!stop_) {
            PROCESS_MEMORY_COUNTERS memory{};
            memory.cb = sizeof memory;
            if (GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory) &&
                memory.PagefileUsage > mostCommitted_)
                mostCommitted_ = memory.PagefileUsage;
            Sleep(5);
        }
    }
    HWND window_;
    std::atomic<bool> stop_{false};
    std::atomic<int> epoch_{0};
    std::atomic<long long> longestUs_{0};
    std::atomic<size_t> mostCommitted_{0};
    std::thread sender_;
    std::thread sampler_;
};

double PeakCommittedMB() {
    PROCESS_MEMORY_COUNTERS memory{};
    memory.cb = sizeof memory;
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory))
        return 0;
    return static_cast<double>(memory.PeakPagefileUsage) / (1024.0 * 1024.0);
}

double CommittedMB() {
    PROCESS_MEMORY_COUNTERS memory{};
    memory.cb = sizeof memory;
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory))
        return 0;
    return static_cast<double>(memory.PagefileUsage) / (1024.0 * 1024.0);
}

double PeakWorkingSetMB() {
    PROCESS_MEMORY_COUNTERS memory{};
    memory.cb = sizeof memory;
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory))
        return 0;
    return static_cast<double>(memory.PeakWorkingSetSize) / (1024.0 * 1024.0);
}

void Pump() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        winui::DispatchWithDialogKeys(msg);
}

// Handles messages until the Log View's load is done.
void PumpWhileLoading(TfrmMain &form) {
    MSG msg;
    while (form.LogViewLoading() && GetMessageA(&msg, nullptr, 0, 0) > 0)
        winui::DispatchWithDialogKeys(msg);
}

// Handles messages for a while.
void PumpFor(double seconds) {
    const double end = Now() + seconds;
    while (Now() < end) {
        Pump();
        Sleep(1);
    }
}

struct StreamSource {
    const std::string *text;
    size_t done;
};

DWORD CALLBACK ReadStream(DWORD_PTR cookie, LPBYTE buf, LONG size, LONG *got) {
    StreamSource *src = reinterpret_cast<StreamSource *>(cookie);
    size_t n = std::min(static_cast<size_t>(size), src->text->size() - src->done);
    memcpy(buf, src->text->data() + src->done, n);
    src->done += n;
    *got = static_cast<LONG>(n);
    return 0;
}

// The floor: the file read whole, and a bare rich edit (as the Log View's:
// multi-line, no wrapping, no limit) taking its bytes in one stream.
double Floor(const std::string &path, HWND parent) {
    const double t0 = Now();
    const std::string text =
        winui::ReadWholeFile(path, FILE_SHARE_READ, winui::FileErrorWording::WithReason);
    HWND edit =
        CreateWindowExA(WS_EX_CLIENTEDGE, RICHEDIT_CLASSA, "",
                        WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL |
                            ES_AUTOHSCROLL | ES_DISABLENOSCROLL,
                        0, 0, 600, 200, parent, nullptr, GetModuleHandleA(nullptr), nullptr);
    SendMessageA(edit, EM_EXLIMITTEXT, 0, 0x7FFFFFFE);
    SendMessageA(edit, EM_SETTARGETDEVICE, 0, 1);
    StreamSource src{&text, 0};
    EDITSTREAM stream{};
    stream.dwCookie = reinterpret_cast<DWORD_PTR>(&src);
    stream.pfnCallback = ReadStream;
    SendMessageA(edit, EM_STREAMIN, SF_TEXT, reinterpret_cast<LPARAM>(&stream));
    const double took = Now() - t0;
    DestroyWindow(edit);
    Pump();
    return took;
}

} // namespace

int main(int argc, char **argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 1;
    const int keysMB = argc > 2 ? std::atoi(argv[2]) : 8;
    if (rounds < 1 || keysMB < 1) {
        std::fprintf(stderr, "logview_bench: rounds and MB must be at least 1\n");
        return 2;
    }
    winui::app();
    TaskTestDir dir;
    WorkDir = dir.WorkDir();
    OptionsFileName = WorkDir + "Options.ini";
    TdmJclTaskSche scheduler;
    dmJclTaskSche = &scheduler;
    TfrmMain form;
    frmMain = &form;
    form.show();
    Pump();
    LoadLibraryA("riched20.dll");

    const int sizes[] = {1, 4, 10};
    for (int mb : sizes) {
        const std::string id = "size" + std::to_string(mb);
        IniWriteString(TaskFilePath(WorkDir, id), "Task", "Name", id + " MB");
        WriteBytes(LogFilePath(WorkDir, id), MakeLog(static_cast<size_t>(mb) << 20));
        form.LoadTaskItem(id, winui::ListItem());
    }
    // The rows Down passes over, after the first of them.
    for (int k = 0; k < 5; ++k) {
        const std::string id = "keys" + std::to_string(k);
        IniWriteString(TaskFilePath(WorkDir, id), "Task", "Name", id);
        WriteBytes(LogFilePath(WorkDir, id), MakeLog(static_cast<size_t>(keysMB) << 20));
        form.LoadTaskItem(id, winui::ListItem());
    }
    Pump();
    Watchdog watchdog(form.hwnd());

    std::printf("start: peak committed %.0f MB, peak working set %.0f MB\n", PeakCommittedMB(),
                PeakWorkingSetMB());
    for (int mb : sizes) {
        const std::string id = "size" + std::to_string(mb);
        winui::ListItem row;
        for (int i = 0; i < form.lvTask.count(); ++i)
            if (form.lvTask.item(i).subItem(colID) == id)
                row = form.lvTask.item(i);
        double bestFloor = 1e9, bestLoad = 1e9, longest = 0, floorMB = 0, loadMB = 0, shownMB = 0;
        for (int r = 0; r < rounds; ++r) {
            form.re_Log.clear();
            Pump();
            watchdog.reset();
            const double floor = Floor(LogFilePath(WorkDir, id), form.tsLogAll.hwnd());
            floorMB = std::max(floorMB, watchdog.mostCommittedMB());
            form.lvTask.setSelected(row);
            watchdog.reset();
            const double t0 = Now();
            form.ShowTaskLog(row);
            PumpWhileLoading(form);
            const double load = Now() - t0;
            Pump();
            longest = std::max(longest, watchdog.longestMs());
            loadMB = std::max(loadMB, watchdog.mostCommittedMB());
            shownMB = std::max(shownMB, CommittedMB());
            bestFloor = std::min(bestFloor, floor);
            bestLoad = std::min(bestLoad, load);
            std::printf("%2d MB round %d: floor %.0f ms, Log View %.0f ms (%.2fx), longest "
                        "unanswered %.0f ms\n",
                        mb, r + 1, floor * 1000, load * 1000, load / floor, watchdog.longestMs());
        }
        std::printf("%2d MB best: floor %.0f ms, Log View %.0f ms (%.2fx), longest unanswered "
                    "%.0f ms, %d lines; committed memory: at most %.0f MB during the floor, "
                    "%.0f MB during the load, %.0f MB while the log is shown\n",
                    mb, bestFloor * 1000, bestLoad * 1000, bestLoad / bestFloor, longest,
                    form.re_Log.lineCount(), floorMB, loadMB, shownMB);
        std::fflush(stdout);
    }

    // Down over four rows of keysMB logs, from the first such row.
    form.re_Log.clear();
    const double pauses[] = {0.05, 1.0};
    for (double pause : pauses) {
        winui::ListItem first;
        for (int i = 0; i < form.lvTask.count(); ++i)
            if (form.lvTask.item(i).subItem(colID) == "keys0")
                first = form.lvTask.item(i);
        form.lvTask.setSelected(first);
        form.re_Log.clear();
        form.lvTask.setFocus();
        Pump();
        watchdog.reset();
        double keysDone = 0;
        for (int k = 0; k < 4; ++k) {
            if (k > 0)
                PumpFor(pause);
            keysDone = Now();
            PostMessageA(form.lvTask.hwnd(), WM_KEYDOWN, VK_DOWN, 1);
            PostMessageA(form.lvTask.hwnd(), WM_KEYUP, VK_DOWN, 0xC0000001);
        }
        // The last row's log, once the selection has rested.
        while (!form.LogViewLoading() && Now() - keysDone < 2)
            PumpFor(0.01);
        PumpWhileLoading(form);
        const double shown = Now();
        Pump();
        std::printf("Down over four %d MB rows, %.0f ms apart: longest unanswered %.0f ms; last "
                    "row shown %.0f ms after the last key (%d lines, %s); at most %.0f MB "
                    "committed\n",
                    keysMB, pause * 1000, watchdog.longestMs(), (shown - keysDone) * 1000,
                    form.re_Log.lineCount(), form.lvTask.selected().subItem(colID).c_str(),
                    watchdog.mostCommittedMB());
        std::fflush(stdout);
    }
    std::printf("the process's peak: %.0f MB committed, working set %.0f MB\n", PeakCommittedMB(),
                PeakWorkingSetMB());
    form.hide();
    frmMain = nullptr;
    dmJclTaskSche = nullptr;
    return 0;
}
