// The values of a task file's [Task] section that the main window's task row
// shows, and the one of them a run writes back.
#ifndef TASKMANAGER_TASKFILES_UTASKROWKEYS_H
#define TASKMANAGER_TASKFILES_UTASKROWKEYS_H

#include <string>

struct TaskRowKeys {
    std::string Name;        // empty when missing
    std::string Creator;     // empty when missing
    std::string ScheName;    // trimmed; empty when missing
    std::string LastRunTime; // "Unknown" when missing
};

// The row's keys from the task file of `id` under the work folder (ending in
// a backslash); a missing file reads as every key missing. Throws
// TaskValueError for an empty ID.
TaskRowKeys ReadTaskRowKeys(const std::string &workDir, const std::string &id);

// [Task] LastRunTime := `time` in the task file of `id`. Throws TaskFileError
// when it cannot be written.
void WriteLastRunTime(const std::string &workDir, const std::string &id, const std::string &time);

#endif
