// Benchmark of a task run (not a test): a child that prints N lines at once,
// run through the main window as the Run action does, against a floor
// measured in the same session: the same command writing the same lines to
// a file. For reference it also times the same command writing through a
// pipe that a plain loop reads, the least any reader of a pipe costs. It also times the pane alone,
// one line at a time as a slow child's lines come (each line added and shown before the next), so
// that the first thousand lines can be set against the last thousand.
//
//   run_bench.exe [lines [rounds [pane lines]]]   (defaults 10000, 5, 3000)
//
// It refuses fewer than one round or 2,000 pane lines, which would leave its
// figures empty or its first and last thousand lines overlapping.
#include "taskmanager/program/bench/bench_clock.h"
#include "taskmanager/program/uFrameTaskLog.h"
#include "taskmanager/program/uGlobal.h"
#include "taskmanager/program/uMain.h"
#include "taskmanager/scheduler/jclTaskSche.h"
#include "taskmanager/taskfiles/TaskTestDir.h"
#include "taskmanager/taskfiles/uTaskIni.h"
#include "testsupport/commandrun.h"
#include "testsupport/tempfolder.h"
#include "winui/app.h"
#include "winui/system.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// The pane lines whose cost is summed at the start and at the end.
const int PaneSample = 1000;

double Sum(const std::vector<double> &v, size_t from, size_t to) {
    double s = 0;
    for (size_t i = from; i < to && i < v.size(); ++i)
        s += v[i];
    return s;
}

} // namespace

int main(int argc, char **argv) {
    const int lines = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 5;
    const int paneLines = argc > 3 ? std::atoi(argv[3]) : 3000;
    if (rounds < 1 || paneLines < 2 * PaneSample) {
        std::fprintf(stderr,
                     "run_bench: rounds must be at least 1 and pane lines at least %d (its first "
                     "and last %d lines are compared); given %d rounds, %d pane lines\n",
                     2 * PaneSample, PaneSample, rounds, paneLines);
        return 2;
    }
    winui::app();
    TaskTestDir dir;
    WorkDir = dir.WorkDir();
    OptionsFileName = WorkDir + "Options.ini";

    const std::string child = "@\"" + winui::ProgramFolder() +
                              "run_child.exe\" lines:" + std::to_string(lines) + ":output-line";
    const std::string floorCmd = WorkDir + "floor.cmd";
    WriteBytes(floorCmd, child + " > \"" + WorkDir + "floor.txt\"");
    const std::string pipeCmd = WorkDir + "pipe.cmd";
    WriteBytes(pipeCmd, child);
    TdmJclTaskSche scheduler;
    dmJclTaskSche = &scheduler;
    TfrmMain form;
    frmMain = &form;
    // The task comes after the window's first fill, as a new task does.
    IniWriteString(TaskFilePath(WorkDir, "1"), "Task", "Name", "Bench");
    WriteBytes(CommandFilePath(WorkDir, "1"), child);
    form.LoadTaskItem("1", winui::ListItem());
    winui::ListItem row = form.lvTask.selected();
    form.show();

    double ended = 0;

    double bestFloor = 1e9, bestPipe = 1e9, bestRun = 1e9, bestIdle = 1e9, bestFirst = 1e9,
           bestLast = 1e9;
    for (int r = 0; r < rounds; ++r) {
        double t0 = Now();
        RunCommandFile(floorCmd);
        bestFloor = std::min(bestFloor, Now() - t0);
        t0 = Now();
        RunCommandFile(pipeCmd);
        const double pipe = Now() - t0;
        bestPipe = std::min(bestPipe, pipe);

        DeleteFileA(LogFilePath(WorkDir, "1").c_str());
        // The row's frame, made before the start so that its end is timed;
        // it goes after the run.
        {
            TFrameTaskLog &frame = form.RunFrame(row);
            auto end = frame.DosCommand1.OnTerminated;
            frame.DosCommand1.OnTerminated = [&ended, end] {
                ended = Now();
                end();
            };
        }
        t0 = Now();
        form.StartTask(row);
        MSG msg;
        while (row.imageIndex() != 0 && GetMessageA(&msg, nullptr, 0, 0) > 0)
            winui::DispatchWithDialogKeys(msg);
        const double idle = Now();
        winui::app().processMessages();
        bestRun = std::min(bestRun, ended - t0);
        bestIdle = std::min(bestIdle, idle - t0);
        std::printf(
            "round %d: floor %.0f ms, plain pipe %.0f ms, run to end report %.0f ms, to idle "
            "%.0f ms\n",
            r + 1, bestFloor * 1000, pipe * 1000, (ended - t0) * 1000, (idle - t0) * 1000);

        // The pane alone: each line added and shown on its own, in a frame
        // of the idle row.
        TFrameTaskLog &frame = form.RunFrame(row);
        std::vector<double> cost;
        frame.LineColor = RGB(0, 0, 0);
        for (int i = 0; i < paneLines; ++i) {
            frame.LineText = "output-line " + std::to_string(i + 1);
            double l0 = Now();
            frame.AddLogLine();
            frame.FlushLines();
            cost.push_back(Now() - l0);
            if (i % 100 == 0)
                winui::app().processMessages();
        }
        frame.reLog.clear();
        winui::app().processMessages();
        bestFirst = std::min(bestFirst, Sum(cost, 0, PaneSample));
        bestLast = std::min(bestLast, Sum(cost, cost.size() - PaneSample, cost.size()));
    }
    std::printf("lines %d (pane alone %d), best of %d rounds\n", lines, paneLines, rounds);
    std::printf("floor (same command, lines to a file): %.0f ms\n", bestFloor * 1000);
    std::printf("plain pipe (same command, read by a bare loop): %.0f ms (%.2fx)\n",
                bestPipe * 1000, bestPipe / bestFloor);
    std::printf("run to its Finished banner: %.0f ms (%.2fx the floor)\n", bestRun * 1000,
                bestRun / bestFloor);
    std::printf("run to the idle row (log and task file written): %.0f ms (%.2fx)\n",
                bestIdle * 1000, bestIdle / bestFloor);
    std::printf("pane alone, a line at a time, first %d: %.1f us a line, last %d: %.1f us "
                "(%.2fx)\n",
                PaneSample, bestFirst * 1e6 / PaneSample, PaneSample, bestLast * 1e6 / PaneSample,
                bestLast / bestFirst);
    form.hide();
    frmMain = nullptr;
    dmJclTaskSche = nullptr;
    return 0;
}
