#include "taskmanager/program/uFrameTaskLog.h"

#include "taskmanager/program/uGlobal.h"
#include "taskmanager/program/uRunBanner.h"
#include "taskmanager/program/uTaskColumns.h"
#include "taskmanager/program/uTaskLogFile.h"
#include "taskmanager/runner/ClientCommandEcho.h"
#include "taskmanager/scheduler/jclTaskSche.h"
#include "taskmanager/taskfiles/uTaskRecord.h"
#include "taskmanager/taskfiles/uTaskRowKeys.h"
#include "taskmanager/taskfiles/uTaskRunSecrets.h"
#include "winui/app.h"
#include "winui/draw_now.h"

#include <exception>
#include <utility>
#include <vector>

namespace {

const COLORREF OutputColor = RGB(0, 0, 0);

std::string Banner(const std::string &time, const std::string &name, const char *word) {
    return std::string(34, '-') + time + " [" + name + "] " + word + std::string(35, '-');
}

// The date-time text of now, as the run times of scheduled jobs read.
std::string NowText() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    return TdmJclTaskSche::FormatRunTime(now);
}

} // namespace

TFrameTaskLog::TFrameTaskLog()
    : DosCommand1([](std::function<void()> f) { winui::app().post(std::move(f)); }) {}

TFrameTaskLog::~TFrameTaskLog() {
    // The program ends with the run going (its window closed): the run's
    // processes end with it.
    try {
        const std::string left = DosCommand1.End();
        if (!left.empty())
            winui::app().showException(left);
    } catch (...) {
        // Nothing more can be said while the frame goes.
    }
}

void TFrameTaskLog::create(winui::TabSheet &page, winui::ListItem row,
                           std::function<void()> runEnded, std::function<void()> runHandled) {
    page_ = &page;
    ListItem = row;
    runEnded_ = std::move(runEnded);
    runHandled_ = std::move(runHandled);
    winui::PanelSettings s;
    s.align = winui::Align::Client;
    winui::Panel::create(page, s);

    winui::PanelSettings ps;
    ps.align = winui::Align::Top;
    ps.bounds.height = 41;
    ps.visible = false;
    Panel1.create(*this, ps);
    winui::ButtonSettings bs;
    bs.caption = "Run";
    bs.bounds = {8, 8, 75, 25};
    btnRun.create(Panel1, bs);
    btnRun.onClick = [this] { btnRunClick(); };
    bs.caption = "Stop";
    bs.bounds = {96, 8, 75, 25};
    btnStop.create(Panel1, bs);
    btnStop.onClick = [this] { btnStopClick(); };

    winui::RichEditSettings rs;
    rs.align = winui::Align::Client;
    rs.wordWrap = false;
    rs.fontName = "MS Sans Serif";
    rs.fontHeight = -11;
    // As the Log View's: the output is 8-bit text of the system's code page,
    // which a Chinese character set shows as empty boxes where no Chinese
    // font is installed.
    rs.charset = DEFAULT_CHARSET;
    reLog.create(*this, rs);

    DosCommand1.OnNewLine = [this](const std::string &line, TOutputType type) {
        DosCommand1NewLine(line, type);
    };
    DosCommand1.OnTerminated = [this] { DosCommand1Terminated(); };
}

void TFrameTaskLog::btnRunClick() {
    StartTime = NowText();
    LineColor = BannerColor;
    LineText = Banner(StartTime, TaskName, "Started");
    AddLogLine();
    // The secrets to keep out of the output, from the files the client is
    // given as well as from the task file; reading them never stops the run.
    masker_ = std::make_unique<SecretMasker>(TaskRunSecrets(WorkDir, TaskID));
    // A child that cannot be created ends the run with the end report alone.
    DosCommand1.Execute();
}

void TFrameTaskLog::btnStopClick() {
    DosCommand1.Stop();
}

void TFrameTaskLog::DosCommand1NewLine(const std::string &NewLine, TOutputType OutputType) {
    // The beginning of a line comes again whole once it has ended.
    if (OutputType != otEntireLine || !masker_)
        return;
    // The command interpreter echoes the command file's line, which names
    // eapol_test.exe with all its options: such lines are never shown. Dropped
    // before masking, so that no mask hides the name from the rule.
    if (IsClientCommandEcho(NewLine))
        return;
    for (std::string &line : masker_->Feed(NewLine)) {
        LineColor = OutputColor;
        LineText = std::move(line);
        AddLogLine();
    }
}

void TFrameTaskLog::DosCommand1Terminated() {
    if (masker_) {
        for (std::string &line : masker_->Finish()) {
            LineColor = OutputColor;
            LineText = std::move(line);
            AddLogLine();
        }
        masker_.reset();
    }
    LineColor = BannerColor;
    LineText = Banner(NowText(), TaskName, "Finished") + "\n\r";
    AddLogLine();
    FlushLines();

    // The row becomes idle whatever fails on the way; the failures are
    // shown afterwards.
    std::vector<std::string> failures;
    auto attempt = [&failures](const std::function<void()> &step) {
        try {
            step();
        } catch (const std::exception &e) {
            failures.push_back(e.what());
        }
    };
    // Processes of the run that could not be ended are said too.
    if (!DosCommand1.Leftover().empty())
        failures.push_back(DosCommand1.Leftover());
    attempt([this] { AppendLogFile(); });
    attempt([this] { SaveLastRunTime(); });
    attempt([this] { MarkTaskIdle(); });
    reLog.clear();
    page_->setTabVisible(false);
    attempt([this] {
        if (runEnded_)
            runEnded_();
    });
    for (const std::string &failure : failures)
        winui::app().showException(failure);
    if (runHandled_)
        runHandled_();
}

void TFrameTaskLog::AddLogLine() {
    // A fast child has many lines waiting: each insertion costs the pane
    // about as much as many lines at once, so the lines of one burst go in
    // together, right after the reports queued before this one's flush.
    if (pending_.empty()) {
        std::weak_ptr<TFrameTaskLog *> frame = self_;
        winui::app().post([frame] {
            if (std::shared_ptr<TFrameTaskLog *> f = frame.lock())
                (*f)->FlushLines();
        });
    }
    pending_.push_back({LineText, LineColor});
}

void TFrameTaskLog::FlushLines() {
    if (pending_.empty())
        return;
    {
        winui::ScopedUpdate update(reLog);
        // One insertion per run of lines of one colour.
        size_t i = 0;
        while (i < pending_.size()) {
            std::string text = pending_[i].text;
            const COLORREF color = pending_[i].color;
            for (++i; i < pending_.size() && pending_[i].color == color; ++i)
                text += "\r\n" + pending_[i].text;
            reLog.addLine(text, color);
        }
        pending_.clear();
    }
    reLog.scrollToEnd();
    // While a burst of lines keeps the message queue full the system never
    // paints: the window (the pane, the tab strip) is drawn from here, at
    // most every DrawEveryMs.
    if (GetTickCount() - drawnAt_ >= DrawEveryMs) {
        winui::DrawTopLevelNow(reLog);
        drawnAt_ = GetTickCount();
    }
}

void TFrameTaskLog::AppendLogFile() {
    AppendLogLines(LogFilePath(WorkDir, TaskID), reLog.lines());
}

void TFrameTaskLog::SaveLastRunTime() {
    WriteLastRunTime(WorkDir, TaskID, StartTime);
}

void TFrameTaskLog::MarkTaskIdle() {
    ListItem.setImageIndex(0);
    ListItem.setSubItem(colLastRunTime, StartTime);
}
