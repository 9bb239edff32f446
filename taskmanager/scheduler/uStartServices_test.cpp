// Service states the shared test session cannot show. Run by
// scheduler_service_test.sh in a Wine prefix of its own, one phase at a time:
//   Disabled.*  "Schedule" disabled and stopped
//   Stopped.*   "Schedule" stopped, may be started: the module starts it
//   Starting.*  "Schedule" stopped, may be started: StartServiceByName
//   Running.*   any session where it runs (the shared one too)
#include "taskmanager/scheduler/jclTaskSche.h"
#include "taskmanager/scheduler/uStartServices.h"
#include "testsupport/modal_script.h"
#include "testsupport/service_state.h"
#include "winui/app.h"

#include <gtest/gtest.h>

TEST(Disabled, NothingStartsAndEveryErrorIsShown) {
    ASSERT_EQ(ServiceState(ScheduleServiceName), static_cast<DWORD>(SERVICE_STOPPED));
    EXPECT_FALSE(IsServiceRunning(ScheduleServiceName));
    EXPECT_THROW(StartServiceAndWait(ScheduleServiceName), TaskSchedulerError);
    EXPECT_FALSE(StartScheduleService());
    EXPECT_FALSE(StartServiceByName("Schedule"));

    winui::ModalScript script;
    TdmJclTaskSche dm;
    // The failed start and the failed connection, each in the default error
    // box; creation goes on.
    ASSERT_EQ(script.seen().size(), 2u);
    for (const winui::ModalRequest &box : script.seen()) {
        EXPECT_EQ(box.icon, winui::BoxIcon::Error);
        EXPECT_EQ(box.caption, winui::app().title());
        EXPECT_FALSE(box.text.empty());
    }
    EXPECT_FALSE(dm.TaskSchedule);
    script.clear();

    dm.JobName = "Kestrovane - 1";
    dm.JobParams = "1";
    EXPECT_FALSE(dm.AddSchedule());
    ASSERT_EQ(script.seen().size(), 1u);
    const winui::ModalRequest &box = script.seen()[0];
    EXPECT_EQ(box.caption, "Information");
    EXPECT_EQ(box.icon, winui::BoxIcon::Information);
    EXPECT_EQ(box.buttons, winui::BoxButtons::Ok);
    EXPECT_EQ(box.text, "The Window Task Scheduler Service is not running!,\n"
                        "Please startting the service before \"Select\"");
    EXPECT_THROW(dm.FindJob("Kestrovane - 1"), TaskSchedulerError);
    EXPECT_EQ(ServiceState(ScheduleServiceName), static_cast<DWORD>(SERVICE_STOPPED));
}

TEST(Stopped, TheModuleStartsTheServiceAndConnects) {
    ASSERT_EQ(ServiceState(ScheduleServiceName), static_cast<DWORD>(SERVICE_STOPPED));
    winui::ModalScript script;
    TdmJclTaskSche dm;
    EXPECT_TRUE(script.seen().empty()) << script.seen().at(0).text;
    EXPECT_TRUE(dm.TaskSchedule);
    EXPECT_TRUE(IsServiceRunning(ScheduleServiceName));
}

TEST(Starting, StartServiceByNameWaitsUntilItRuns) {
    ASSERT_EQ(ServiceState(ScheduleServiceName), static_cast<DWORD>(SERVICE_STOPPED));
    DWORD start = GetTickCount();
    EXPECT_TRUE(StartScheduleService());
    EXPECT_EQ(ServiceState(ScheduleServiceName), static_cast<DWORD>(SERVICE_RUNNING));
    EXPECT_LT(GetTickCount() - start, 5000u);
    // Already running now: false at once.
    EXPECT_FALSE(StartServiceByName("Schedule"));
}

TEST(Running, AlreadyRunningOrUnknownIsFalseWithoutWaiting) {
    if (!IsServiceRunning(ScheduleServiceName)) {
        ASSERT_NO_THROW(StartServiceAndWait(ScheduleServiceName));
    }
    ASSERT_TRUE(IsServiceRunning(ScheduleServiceName));
    DWORD start = GetTickCount();
    EXPECT_FALSE(StartScheduleService());
    EXPECT_FALSE(StartServiceByName("Schedule"));
    EXPECT_FALSE(StartServiceByName("NoSuchServiceHere"));
    // The module's own start takes a service that is already up (or still
    // starting) as started rather than as an error.
    EXPECT_NO_THROW(StartServiceAndWait(ScheduleServiceName));
    EXPECT_LT(GetTickCount() - start, 500u);
}
