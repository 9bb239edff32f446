#include "JobSheetTaskPage.h"

void JobSheetTaskPage::create(winui::TabSheet &page, const JobSheetData &d) {
    Program.create(page, {{90, 12, 276, 21}});
    Parameters.create(page, {{90, 42, 276, 21}});
    StartIn.create(page, {{90, 72, 276, 21}});
    winui::MemoSettings ms;
    ms.bounds = {90, 102, 276, 80};
    ms.verticalScrollBar = true;
    Comment.create(page, ms);
    ProgramLabel.create(page,
                        {"&Run:", {10, 15, 78, 15}, winui::Align::None, true, false, &Program});
    ParametersLabel.create(
        page, {"&Parameters:", {10, 45, 78, 15}, winui::Align::None, true, false, &Parameters});
    StartInLabel.create(
        page, {"&Start in:", {10, 75, 78, 15}, winui::Align::None, true, false, &StartIn});
    CommentLabel.create(
        page, {"&Comments:", {10, 105, 78, 15}, winui::Align::None, true, false, &Comment});
    RunOnlyIfLoggedOn.create(page, {"Run only if lo&gged on", {90, 192, 276, 18}});
    Enabled.create(page, {"&Enabled (scheduled task runs at specified time)", {10, 318, 356, 18}});

    Program.setText(d.Program);
    Parameters.setText(d.Parameters);
    StartIn.setText(d.WorkingFolder);
    Comment.setText(d.Comment);
    RunOnlyIfLoggedOn.setChecked((d.Flags & TASK_FLAG_RUN_ONLY_IF_LOGGED_ON) != 0);
    Enabled.setChecked((d.Flags & TASK_FLAG_DISABLED) == 0);
}

void JobSheetTaskPage::store(JobSheetData &d) const {
    d.Program = Program.text();
    d.Parameters = Parameters.text();
    d.WorkingFolder = StartIn.text();
    d.Comment = Comment.text();
    SetJobFlag(d.Flags, TASK_FLAG_RUN_ONLY_IF_LOGGED_ON, RunOnlyIfLoggedOn.checked());
    SetJobFlag(d.Flags, TASK_FLAG_DISABLED, !Enabled.checked());
}
