// Our own trigger texts, in the manner of the Task Scheduler's (Wine's
// locale: en-US).
#include "taskmanager/scheduler/TriggerText.h"

#include <gtest/gtest.h>

namespace {

// Builds a trigger of the given kind and start time with everything else zeroed, on a fixed begin
// day whose short-date form ends every expected time-kind text.
TASK_TRIGGER At(TASK_TRIGGER_TYPE type, WORD hour, WORD minute) {
    TASK_TRIGGER t{};
    t.cbTriggerSize = sizeof t;
    t.wBeginYear = 2026;
    t.wBeginMonth = 12;
    t.wBeginDay = 17;
    t.wStartHour = hour;
    t.wStartMinute = minute;
    t.TriggerType = type;
    return t;
}

} // namespace

TEST(OwnTriggerText, EveryKind) {
    std::vector<std::pair<TASK_TRIGGER, std::string>> cases;
    TASK_TRIGGER t = At(TASK_TIME_TRIGGER_DAILY, 10, 0);
    t.Type.Daily.DaysInterval = 1;
    cases.push_back({t, "At 10:00 AM every day, starting 12/17/2026"});
    // cases holds copies, so changing the interval here leaves the first case at 1 and yields a
    // second case.
    t.Type.Daily.DaysInterval = 3;
    cases.push_back({t, "At 10:00 AM every 3 days, starting 12/17/2026"});
    cases.push_back({At(TASK_TIME_TRIGGER_ONCE, 14, 5), "At 2:05 PM on 12/17/2026"});
    cases.push_back({At(TASK_TIME_TRIGGER_ONCE, 0, 0), "At 12:00 AM on 12/17/2026"});
    // Reassigning from At clears the union, so no field set for the daily kind carries into the
    // weekly one.
    t = At(TASK_TIME_TRIGGER_WEEKLY, 9, 30);
    t.Type.Weekly.WeeksInterval = 1;
    // Sunday is bit 0 yet is expected last, which checks the Monday-first order.
    t.Type.Weekly.rgfDaysOfTheWeek = TASK_MONDAY | TASK_WEDNESDAY | TASK_SUNDAY;
    cases.push_back({t, "At 9:30 AM every Mon, Wed, Sun of every week, starting 12/17/2026"});
    t.Type.Weekly.WeeksInterval = 2;
    cases.push_back({t, "At 9:30 AM every Mon, Wed, Sun of every 2 weeks, starting 12/17/2026"});
    t = At(TASK_TIME_TRIGGER_MONTHLYDATE, 23, 0);
    // Bits 0 and 14 stand for days 1 and 15.
    t.Type.MonthlyDate.rgfDays = 1 | (1 << 14);
    // All twelve month bits must read as "every month", not as a list of names.
    t.Type.MonthlyDate.rgfMonths = 0xFFF;
    cases.push_back({t, "At 11:00 PM on day 1, 15 of every month, starting 12/17/2026"});
    t.Type.MonthlyDate.rgfMonths = TASK_JANUARY | TASK_JULY;
    cases.push_back({t, "At 11:00 PM on day 1, 15 of Jan, Jul, starting 12/17/2026"});
    t = At(TASK_TIME_TRIGGER_MONTHLYDOW, 8, 0);
    t.Type.MonthlyDOW.wWhichWeek = TASK_LAST_WEEK;
    t.Type.MonthlyDOW.rgfDaysOfTheWeek = TASK_FRIDAY;
    t.Type.MonthlyDOW.rgfMonths = 0xFFF;
    cases.push_back({t, "At 8:00 AM on the last Fri of every month, starting 12/17/2026"});
    t = At(TASK_TIME_TRIGGER_DAILY, 8, 0);
    t.Type.Daily.DaysInterval = 1;
    // A nonzero interval must replace the plain "At" form, with the daily part still following.
    t.MinutesInterval = 15;
    t.MinutesDuration = 120;
    cases.push_back(
        {t, "Every 15 minute(s) from 8:00 AM for 120 minute(s) every day, starting 12/17/2026"});
    // Event kinds must ignore the start time, here midnight, and give their fixed text.
    cases.push_back({At(TASK_EVENT_TRIGGER_AT_SYSTEMSTART, 0, 0), "At system startup"});
    cases.push_back({At(TASK_EVENT_TRIGGER_AT_LOGON, 0, 0), "At logon"});
    cases.push_back({At(TASK_EVENT_TRIGGER_ON_IDLE, 0, 0), "When computer is idle"});
    // EXPECT_EQ goes on after a mismatch, so every failing kind is reported in one run.
    for (const auto &c : cases)
        EXPECT_EQ(OwnTriggerText(c.first), c.second);
}
