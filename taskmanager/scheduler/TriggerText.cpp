/*
 * Builds an English description of a TASK_TRIGGER, using the user's locale for the time, the short
 * date and the abbreviated day and month names. OwnTriggerText returns a fixed text for each event
 * kind. For time kinds it builds a time part, which a repetition interval replaces, and the begin
 * date. It then adds the kind's schedule, read from the matching union member by helpers that join
 * their pieces with ", ".
 */
#include "taskmanager/scheduler/TriggerText.h"

#include <string>

static std::string LocaleText(LCTYPE type) {
    char buf[80] = "";
    GetLocaleInfoA(LOCALE_USER_DEFAULT, type, buf, sizeof buf);
    return buf;
}

// Only hour and minute reach the text; the date is filled with a valid day so the SYSTEMTIME is
// complete, and TIME_NOSECONDS drops the zero seconds.
static std::string StartTimeText(const TASK_TRIGGER &t) {
    SYSTEMTIME st{};
    st.wYear = 2000;
    st.wMonth = 1;
    st.wDay = 1;
    st.wHour = t.wStartHour;
    st.wMinute = t.wStartMinute;
    char buf[80] = "";
    GetTimeFormatA(LOCALE_USER_DEFAULT, TIME_NOSECONDS, &st, nullptr, buf, sizeof buf);
    return buf;
}

static std::string DateText(WORD year, WORD month, WORD day) {
    SYSTEMTIME st{};
    st.wYear = year;
    st.wMonth = month;
    st.wDay = day;
    char buf[80] = "";
    // When the locale cannot format the fields, a plain month/day/year of the raw numbers is used
    // instead.
    if (!GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &st, nullptr, buf, sizeof buf))
        return std::to_string(month) + "/" + std::to_string(day) + "/" + std::to_string(year);
    return buf;
}

// The first piece stands alone and later ones follow ", ": "" and "Mon" give "Mon", then "Wed"
// gives "Mon, Wed".
static std::string Join(const std::string &a, const std::string &b) {
    return a.empty() ? b : a + ", " + b;
}

// TASK_SUNDAY is bit 0; the locale numbers its day names from Monday.
static std::string WeekDaysText(WORD days) {
    static const LCTYPE names[7] = {LOCALE_SABBREVDAYNAME7, LOCALE_SABBREVDAYNAME1,
                                    LOCALE_SABBREVDAYNAME2, LOCALE_SABBREVDAYNAME3,
                                    LOCALE_SABBREVDAYNAME4, LOCALE_SABBREVDAYNAME5,
                                    LOCALE_SABBREVDAYNAME6};
    std::string text;
    // Monday first, Sunday last, as a week is read here.
    for (int k = 1; k <= 7; ++k) {
        // k runs 1..7, so bits 1..6 (Monday..Saturday) come first and k = 7 maps to bit 0, Sunday;
        // TASK_MONDAY|TASK_WEDNESDAY|TASK_SUNDAY gives "Mon, Wed, Sun".
        int bit = k % 7;
        if (days & (1 << bit))
            text = Join(text, LocaleText(names[bit]));
    }
    return text;
}

static std::string MonthsText(WORD months) {
    // Only the twelve month bits count; all of them, or none, read as "every month".
    if ((months & 0xFFF) == 0xFFF || (months & 0xFFF) == 0)
        return "every month";
    std::string text;
    for (int m = 0; m < 12; ++m)
        if (months & (1 << m))
            text = Join(text, LocaleText(LOCALE_SABBREVMONTHNAME1 + m));
    return text;
}

static std::string MonthDaysText(DWORD days) {
    std::string text;
    // Bit d stands for day d + 1, so bits 0 and 14 give "1, 15"; no bits give an empty text.
    for (int d = 0; d < 31; ++d)
        if (days & (1u << d))
            text = Join(text, std::to_string(d + 1));
    return text;
}

static std::string WhichWeekText(WORD week) {
    switch (week) {
    case TASK_FIRST_WEEK:
        return "first";
    case TASK_SECOND_WEEK:
        return "second";
    case TASK_THIRD_WEEK:
        return "third";
    case TASK_FOURTH_WEEK:
        return "fourth";
    // TASK_LAST_WEEK and any value not listed above read as "last".
    default:
        return "last";
    }
}

std::string OwnTriggerText(const TASK_TRIGGER &t) {
    switch (t.TriggerType) {
    case TASK_EVENT_TRIGGER_ON_IDLE:
        return "When computer is idle";
    case TASK_EVENT_TRIGGER_AT_SYSTEMSTART:
        return "At system startup";
    case TASK_EVENT_TRIGGER_AT_LOGON:
        return "At logon";
    default:
        break;
    }

    // Event triggers have returned above, so only time kinds get here and use the start time.
    std::string when = "At " + StartTimeText(t);
    // A repetition interval replaces the plain time: 15 and 120 at 8:00 give "Every 15 minute(s)
    // from 8:00 AM for 120 minute(s)".
    if (t.MinutesInterval > 0)
        when = "Every " + std::to_string(t.MinutesInterval) + " minute(s) from " +
               StartTimeText(t) + " for " + std::to_string(t.MinutesDuration) + " minute(s)";
    const std::string start = DateText(t.wBeginYear, t.wBeginMonth, t.wBeginDay);

    switch (t.TriggerType) {
    case TASK_TIME_TRIGGER_ONCE:
        return when + " on " + start;
    case TASK_TIME_TRIGGER_DAILY: {
        WORD n = t.Type.Daily.DaysInterval;
        // An interval of 0 or 1 reads "every day"; 3 reads "every 3 days".
        std::string every = n <= 1 ? "every day" : "every " + std::to_string(n) + " days";
        return when + " " + every + ", starting " + start;
    }
    case TASK_TIME_TRIGGER_WEEKLY: {
        WORD n = t.Type.Weekly.WeeksInterval;
        std::string every = n <= 1 ? "every week" : "every " + std::to_string(n) + " weeks";
        return when + " every " + WeekDaysText(t.Type.Weekly.rgfDaysOfTheWeek) + " of " + every +
               ", starting " + start;
    }
    case TASK_TIME_TRIGGER_MONTHLYDATE:
        return when + " on day " + MonthDaysText(t.Type.MonthlyDate.rgfDays) + " of " +
               MonthsText(t.Type.MonthlyDate.rgfMonths) + ", starting " + start;
    case TASK_TIME_TRIGGER_MONTHLYDOW:
        return when + " on the " + WhichWeekText(t.Type.MonthlyDOW.wWhichWeek) + " " +
               WeekDaysText(t.Type.MonthlyDOW.rgfDaysOfTheWeek) + " of " +
               MonthsText(t.Type.MonthlyDOW.rgfMonths) + ", starting " + start;
    default:
        return "Unknown trigger";
    }
}
