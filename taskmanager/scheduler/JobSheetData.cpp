/*
 * Copies a scheduled job's program, parameters, working folder, comment, flags and triggers into a
 * plain struct, and writes that struct back onto a job.
 */
#include "taskmanager/scheduler/JobSheetData.h"

JobSheetData JobSheetData::FromJob(TJclScheduledTask &job) {
    job.RefreshTriggers();
    JobSheetData d;
    d.Program = job.ApplicationName();
    d.Parameters = job.Parameters();
    d.WorkingFolder = job.WorkingDirectory();
    d.Comment = job.Comment();
    d.Flags = job.Flags();
    for (int i = 0; i < job.TriggerCount(); ++i)
        d.Triggers.push_back(job.Trigger(i).Record);
    return d;
}

void JobSheetData::SaveTo(TJclScheduledTask &job) const {
    job.SetApplicationName(Program);
    job.SetParameters(Parameters);
    job.SetWorkingDirectory(WorkingFolder);
    job.SetComment(Comment);
    job.SetFlags(Flags);
    job.SetTriggers(Triggers);
    // Save runs last, after every setter above, so all the edited values are written together.
    job.Save();
}
