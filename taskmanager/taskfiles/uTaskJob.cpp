/*
 * Forms a task's job name from its ID and tests a stored name against it without regard to case.
 */
#include "taskmanager/taskfiles/uTaskJob.h"

#include "taskmanager/taskfiles/uTaskRecord.h"
#include "winui/textconv.h"

std::string TaskJobName(const std::string &ID) {
    return JobNamePrefix + ID;
}

bool IsTaskJobName(const std::string &name, const std::string &ID) {
    // An empty ID never matches, even for a name that is just the prefix.
    return !ID.empty() && winui::AnsiUpperCase(name) == winui::AnsiUpperCase(TaskJobName(ID));
}
