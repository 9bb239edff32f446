/*
 * Builds the task page's edit fields, their labels and two check boxes, then fills them from the
 * job data; store copies them back. Each label names its edit as focus control, so the label's
 * accelerator key moves focus to that field.
 */
#include "taskmanager/scheduler/JobSheetTaskPage.h"

void JobSheetTaskPage::create(winui::TabSheet &page, const JobSheetData &d) {
    Program.create(page, {.bounds = {90, 12, 276, 21}});
    Parameters.create(page, {.bounds = {90, 42, 276, 21}});
    StartIn.create(page, {.bounds = {90, 72, 276, 21}});
    // The comment gets a multi-line memo with a vertical scroll bar; the other three texts use
    // single-line edits.
    winui::MemoSettings ms;
    ms.bounds = {90, 102, 276, 80};
    ms.verticalScrollBar = true;
    Comment.create(page, ms);
    ProgramLabel.create(page,
                        {.caption = "&Run:", .bounds = {10, 15, 78, 15}, .focusControl = &Program});
    ParametersLabel.create(
        page, {.caption = "&Parameters:", .bounds = {10, 45, 78, 15}, .focusControl = &Parameters});
    StartInLabel.create(
        page, {.caption = "&Start in:", .bounds = {10, 75, 78, 15}, .focusControl = &StartIn});
    CommentLabel.create(
        page, {.caption = "&Comments:", .bounds = {10, 105, 78, 15}, .focusControl = &Comment});
    RunOnlyIfLoggedOn.create(page,
                             {.caption = "Run only if lo&gged on", .bounds = {90, 192, 276, 18}});
    Enabled.create(page, {.caption = "&Enabled (scheduled task runs at specified time)",
                          .bounds = {10, 318, 356, 18}});

    Program.setText(d.Program);
    Parameters.setText(d.Parameters);
    StartIn.setText(d.WorkingFolder);
    Comment.setText(d.Comment);
    RunOnlyIfLoggedOn.setChecked((d.Flags & TASK_FLAG_RUN_ONLY_IF_LOGGED_ON) != 0);
    // Enabled shows the inverse of TASK_FLAG_DISABLED: a job without that flag is checked.
    Enabled.setChecked((d.Flags & TASK_FLAG_DISABLED) == 0);
}

void JobSheetTaskPage::store(JobSheetData &d) const {
    d.Program = Program.text();
    d.Parameters = Parameters.text();
    d.WorkingFolder = StartIn.text();
    d.Comment = Comment.text();
    SetJobFlag(d.Flags, TASK_FLAG_RUN_ONLY_IF_LOGGED_ON, RunOnlyIfLoggedOn.checked());
    // Inverted back: an unchecked Enabled box sets TASK_FLAG_DISABLED.
    SetJobFlag(d.Flags, TASK_FLAG_DISABLED, !Enabled.checked());
}
