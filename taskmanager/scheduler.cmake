# Scheduled jobs: the scheduler module over the Task Scheduler 1.0 COM
# interfaces, the job property sheet of our own, and the start of the Task
# Scheduler service. Windows only.
if(WIN32)
  add_library(kestrovane_scheduler STATIC
    ${CMAKE_CURRENT_LIST_DIR}/jclTaskSche.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TaskSchedule.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TriggerText.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SchedulerError.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ScheduleService.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WaitPumping.cpp
    ${CMAKE_CURRENT_LIST_DIR}/uStartServices.cpp
    ${CMAKE_CURRENT_LIST_DIR}/JobPropertySheet.cpp
    ${CMAKE_CURRENT_LIST_DIR}/JobSheetData.cpp
    ${CMAKE_CURRENT_LIST_DIR}/JobSheetTaskPage.cpp
    ${CMAKE_CURRENT_LIST_DIR}/JobSheetSchedulePage.cpp
    ${CMAKE_CURRENT_LIST_DIR}/JobSheetSettingsPage.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ListViewRows.cpp
  )
  target_include_directories(kestrovane_scheduler PUBLIC ${CMAKE_CURRENT_LIST_DIR})
  target_link_libraries(kestrovane_scheduler PUBLIC winui ole32 oleaut32 uuid comctl32 advapi32)

  # Against the real Task Scheduler of the test session's Wine.
  add_gtest(scheduler_tests
    SOURCES
      ${CMAKE_CURRENT_LIST_DIR}/jclTaskSche_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/JobPropertySheet_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/TriggerText_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/SchedulerTestFixture.cpp
    LIBS kestrovane_scheduler)

  # The service states the shared session cannot show (a disabled or a
  # stopped "Schedule"): a prefix of its own, set up by the script.
  add_executable(scheduler_service_tests ${CMAKE_CURRENT_LIST_DIR}/uStartServices_test.cpp)
  target_link_libraries(scheduler_service_tests PRIVATE kestrovane_scheduler gtest_main)
  add_test(NAME scheduler_service_states
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/scheduler_service_test.sh
            $<TARGET_FILE:scheduler_service_tests> ${CMAKE_CURRENT_BINARY_DIR}/sched-service-prefix)
endif()
