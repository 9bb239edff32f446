// Control ids of the pages of our own job property sheet.
#ifndef TASKMANAGER_SCHEDULER_JOBSHEETIDS_H
#define TASKMANAGER_SCHEDULER_JOBSHEETIDS_H

// Task page (page 0)
constexpr int IDC_JOB_PROGRAM = 1001;
constexpr int IDC_JOB_PARAMETERS = 1002;
constexpr int IDC_JOB_WORKDIR = 1003;
constexpr int IDC_JOB_COMMENT = 1004;
constexpr int IDC_JOB_LOGGEDON = 1005;
constexpr int IDC_JOB_ENABLED = 1006;

// Schedule page (page 1)
constexpr int IDC_JOB_TRIGGERS = 1101;
constexpr int IDC_JOB_NEW = 1102;
constexpr int IDC_JOB_DELETE = 1103;
constexpr int IDC_JOB_TYPE = 1104;
constexpr int IDC_JOB_TIME = 1105;
constexpr int IDC_JOB_DATE = 1106;
constexpr int IDC_JOB_EVERY = 1107;
constexpr int IDC_JOB_EVERY_UNIT = 1108;
constexpr int IDC_JOB_MONDAY = 1110; // Monday .. Sunday: 1110 .. 1116
constexpr int IDC_JOB_MONTHDAY = 1120;

// Order of the entries of IDC_JOB_TYPE.
enum JobSheetKind { KindDaily, KindWeekly, KindMonthly, KindOnce, KindAtStartup, KindAtLogon };

// Settings page (page 2)
constexpr int IDC_JOB_DELETE_WHEN_DONE = 1201;
constexpr int IDC_JOB_ONLY_IF_IDLE = 1202;
constexpr int IDC_JOB_KILL_ON_IDLE_END = 1203;
constexpr int IDC_JOB_NOT_ON_BATTERIES = 1204;
constexpr int IDC_JOB_KILL_ON_BATTERIES = 1205;
constexpr int IDC_JOB_WAKE = 1206;

#endif
