# Task files: the task record, task IDs, the eapol_test command and
# configuration texts (portable, built and tested natively too), and on
# Windows the task file itself (profile API, protected secrets), LoadTask and
# SaveTask.
set(TASKFILES_DIR ${CMAKE_CURRENT_LIST_DIR})

add_library(taskcore STATIC
  ${TASKFILES_DIR}/uTaskRecord.cpp
  ${TASKFILES_DIR}/uTaskId.cpp
  ${TASKFILES_DIR}/uTaskFormat.cpp
  ${TASKFILES_DIR}/uEapolFiles.cpp)
target_include_directories(taskcore PUBLIC ${TASKFILES_DIR})

add_gtest(taskcore_tests
  SOURCES ${TASKFILES_DIR}/uTaskId_test.cpp
          ${TASKFILES_DIR}/uTaskFormat_test.cpp
          ${TASKFILES_DIR}/uEapolFiles_test.cpp
  LIBS taskcore)

if(WIN32)
  add_library(taskfiles STATIC
    ${TASKFILES_DIR}/uTaskIni.cpp
    ${TASKFILES_DIR}/uTaskSecrets.cpp
    ${TASKFILES_DIR}/uTaskFiles.cpp)
  target_link_libraries(taskfiles PUBLIC taskcore crypt32 advapi32)

  add_gtest(taskfiles_tests
    SOURCES ${TASKFILES_DIR}/uTaskFiles_test.cpp
            ${TASKFILES_DIR}/uTaskSecrets_test.cpp
            ${TASKFILES_DIR}/uTaskIni_test.cpp
            ${TASKFILES_DIR}/TaskTestDir.cpp
    LIBS taskfiles)
  # In eapol_test.exe's place for the command-file test: prints its arguments.
  add_executable(task_args_echo ${TASKFILES_DIR}/args_echo.cpp)
  set_target_properties(task_args_echo PROPERTIES OUTPUT_NAME eapol_test
                        RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/argsecho)
  add_dependencies(taskfiles_tests task_args_echo)

  # Real runs: SaveTask's files started by cmd.exe, a stand-in eapol_test.exe
  # beside the test program handing over to Debian's eapol_test, and the
  # hostapd RADIUS server that scripts/peers.sh starts.
  add_gtest(taskpeers_tests
    SOURCES ${TASKFILES_DIR}/uTaskPeers_test.cpp
            ${TASKFILES_DIR}/TaskTestDir.cpp
    LIBS taskfiles)
  set(TASK_PEERS_DIR ${CMAKE_BINARY_DIR}/../peers CACHE PATH
      "Folder where scripts/peers.sh writes the RADIUS server's details")
  get_filename_component(task_peers_dir ${TASK_PEERS_DIR} ABSOLUTE)
  target_compile_definitions(taskpeers_tests PRIVATE TASK_PEERS_DIR="${task_peers_dir}")
  add_executable(eapol_test_standin ${TASKFILES_DIR}/eapol_test_standin.cpp)
  set_target_properties(eapol_test_standin PROPERTIES OUTPUT_NAME eapol_test)
  target_link_libraries(eapol_test_standin PRIVATE shell32)
  add_dependencies(taskpeers_tests eapol_test_standin)
  file(COPY ${TASKFILES_DIR}/eapol_test_run.sh DESTINATION ${CMAKE_CURRENT_BINARY_DIR}
       FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                        WORLD_READ WORLD_EXECUTE)
endif()
