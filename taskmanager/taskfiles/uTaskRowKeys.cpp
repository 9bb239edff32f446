/*
 * Reads the [Task] keys a task row shows from the task file, and writes back its LastRunTime. Both
 * functions get the path from TaskFilePath, so an empty ID throws before the file is touched.
 */
#include "taskmanager/taskfiles/uTaskRowKeys.h"

#include "taskmanager/taskfiles/uTaskIni.h"
#include "taskmanager/taskfiles/uTaskRecord.h"
#include "winui/trim.h"

TaskRowKeys ReadTaskRowKeys(const std::string &workDir, const std::string &id) {
    const std::string path = TaskFilePath(workDir, id);
    TaskRowKeys keys;
    keys.Name = IniReadString(path, "Task", "Name", "");
    keys.Creator = IniReadString(path, "Task", "Creator", "");
    // Only ScheName is trimmed; the other keys are returned as read.
    keys.ScheName = winui::Trim(IniReadString(path, "Task", "ScheName", ""));
    keys.LastRunTime = IniReadString(path, "Task", "LastRunTime", "Unknown");
    return keys;
}

void WriteLastRunTime(const std::string &workDir, const std::string &id, const std::string &time) {
    IniWriteString(TaskFilePath(workDir, id), "Task", "LastRunTime", time);
}
