// The main window's start and stop of a row's run, through the row's frame,
// and the run pages and frames, made for a run and let go after it.
#include "taskmanager/program/uMain.h"

#include "taskmanager/program/uFrameTaskLog.h"
#include "taskmanager/program/uGlobal.h"
#include "taskmanager/taskfiles/uTaskId.h"
#include "taskmanager/taskfiles/uTaskRecord.h"
#include "winui/app.h"
#include "winui/error.h"

#include <algorithm>

// The frame goes before its page, its page's parent.
struct TfrmMain::RunPage {
    winui::ListItem row;
    winui::TabSheet page;
    TFrameTaskLog frame;
    // The ends of runs being handled now, each from runEnded until it has
    // been handled whole: the frame is still at work. Its error boxes run
    // message loops, where the row can run again and that run end too.
    int ending = 0;
};

void TfrmMain::StartTask(winui::ListItem row) {
    if (row.imageIndex() == 1)
        return;
    const std::string id = row.subItem(colID);
    // The ID comes from a file name in the shared work folder and goes into
    // a command line that cmd.exe reads: only a real task ID may.
    if (!IsTaskId(id))
        throw winui::Error("The task \"" + row.caption() + "\" has no valid task ID (\"" + id +
                           "\") and cannot be run.");
    TFrameTaskLog &frame = RunFrame(row);
    frame.DosCommand1.CommandLine = "\"" + CommandFilePath(WorkDir, id) + "\"";
    frame.TaskName = row.caption();
    frame.TaskID = id;
    winui::TabSheet &page = frame.Page();
    page.setCaption(row.caption());
    page.setTabVisible(true);
    pcLog.setActivePage(&page);
    row.setImageIndex(1);
    frame.btnRun.click();
}

void TfrmMain::StopTask(winui::ListItem row) {
    if (row.imageIndex() != 1)
        return;
    // A running row has its frame; nothing is made to stop nothing.
    if (auto *frame = static_cast<TFrameTaskLog *>(row.data()))
        frame->btnStop.click();
}

TFrameTaskLog &TfrmMain::RunFrame(winui::ListItem row) {
    if (auto *frame = static_cast<TFrameTaskLog *>(row.data()))
        return *frame;
    // Made whole before the row refers to it: a failure on the way frees
    // what was made and leaves the row without a frame, as it was.
    auto made = std::make_shared<RunPage>();
    made->row = row;
    made->page.create(pcLog, {.tabVisible = false});
    made->page.setPageIndex(runPageIndex(row));
    std::weak_ptr<RunPage> weak = made;
    made->frame.create(
        made->page, row,
        [this, weak] {
            std::shared_ptr<RunPage> p = weak.lock();
            if (!p)
                return;
            ++p->ending;
            // At the end of a run the Log View shows the new log when its
            // row is the selected one.
            if (p->row.valid() && lvTask.selected() == p->row)
                lvTaskClick();
        },
        [this, weak] {
            if (std::shared_ptr<RunPage> p = weak.lock())
                --p->ending;
            // Later, from the message loop: the frame is still in its call.
            winui::app().post([this, weak] {
                if (std::shared_ptr<RunPage> p = weak.lock())
                    releaseRunPage(p);
            });
        });
    runPages_.push_back(made);
    row.setData(&made->frame);
    return made->frame;
}

int TfrmMain::runPageIndex(const winui::ListItem &row) const {
    const int place = row.index();
    int before = 0;
    for (const std::shared_ptr<RunPage> &p : runPages_)
        if (p->row.index() < place)
            ++before;
    return 1 + before; // after the Log View
}

void TfrmMain::releaseRunPage(const std::shared_ptr<RunPage> &page) {
    const bool rowLives = page->row.valid();
    if (page->ending > 0 || page->frame.DosCommand1.Running() ||
        (rowLives && page->row.imageIndex() != 0))
        return;
    if (rowLives)
        page->row.setData(nullptr);
    runPages_.erase(std::remove(runPages_.begin(), runPages_.end(), page), runPages_.end());
}

void TfrmMain::releaseRunFrame(const winui::ListItem &row) {
    for (const std::shared_ptr<RunPage> &p : runPages_)
        if (p->row == row) {
            // A copy: the release drops the list's own reference.
            const std::shared_ptr<RunPage> page = p;
            releaseRunPage(page);
            return;
        }
}

bool TfrmMain::RunEndInHand() const {
    for (const std::shared_ptr<RunPage> &p : runPages_)
        if (p->ending > 0)
            return true;
    return false;
}
