// Test fixture over Wine's real Task Scheduler: a scheduler module, the
// wizard's trigger list as a real list view, every box and sheet answered
// through the modal seam, and job names of each test's own, deleted after it.
#ifndef TASKMANAGER_SCHEDULER_SCHEDULERTESTFIXTURE_H
#define TASKMANAGER_SCHEDULER_SCHEDULERTESTFIXTURE_H

#include "taskmanager/scheduler/jclTaskSche.h"
#include "testsupport/modal_script.h"
#include "winui/app.h"
#include "winui/form.h"
#include "winui/listview.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

// The task wizard as the module sees it: a form with the trigger list.
class WizardHost : public winui::Form {
public:
    WizardHost();
    winui::ListView Triggers; // Description, and the job's name in a hidden column
};

class SchedulerTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A task ID no other test or run uses; its job is deleted after the test.
    std::string NewTaskId();
    static std::string JobNameOf(const std::string &id) { return JobNamePrefix + id; }

    // Creates and saves a job directly through the Task Scheduler.
    JobRef MakeJob(const std::string &name, const std::vector<TASK_TRIGGER> &triggers,
                   DWORD flags = DefaultJobFlags, const std::string &comment = "");
    // The job as saved, opened afresh from the Task Scheduler; null if none.
    JobRef SavedJob(const std::string &name);
    // Enumerated names equal to name + ".job" without regard to case.
    int JobsNamed(const std::string &name);

    // The trigger list.
    int Rows() const;
    std::string Cell(int row, int column) const;
    void AddListRow(const std::string &caption, const std::string &jobName);

    // Points the module at the list, as the wizard does before its calls.
    void PrepareModule(const std::string &id);

    winui::ModalScript script;
    std::unique_ptr<TdmJclTaskSche> dm;
    std::unique_ptr<WizardHost> wizard;
    HWND host = nullptr; // the wizard's window and its list, as the module takes them
    HWND list = nullptr;

private:
    std::vector<std::string> ids_;
};

// While it lives, the named job's file is read-only, so that the Task
// Scheduler refuses to delete the job (access denied), as it refuses to
// delete another user's job.
class UndeletableJob {
public:
    explicit UndeletableJob(const std::string &name);
    ~UndeletableJob();
    UndeletableJob(const UndeletableJob &) = delete;
    UndeletableJob &operator=(const UndeletableJob &) = delete;

private:
    std::string path_;
};

// The triggers as the job's file holds them: each one's 48 bytes, in the
// file's order. Empty when the file cannot be read.
using StoredTrigger = std::array<unsigned char, 48>;
std::vector<StoredTrigger> StoredTriggers(const std::string &jobName);

TASK_TRIGGER TimeTrigger(TASK_TRIGGER_TYPE type, WORD year, WORD month, WORD day, WORD hour,
                         WORD minute);
TASK_TRIGGER EventTrigger(TASK_TRIGGER_TYPE type);
SYSTEMTIME Today();
SYSTEMTIME SystemTime(WORD year, WORD month, WORD day, WORD hour, WORD minute, WORD second = 0,
                      WORD milliseconds = 0);

#endif
