# The whole console in the real program: every window opened from its place
# and closed, and the program closed with its three ports open.
if(VAMIRE_NATIVE)
  return()
endif()
vamire_add_test(app_console_walk_test DEVICE FOREGROUND SOURCES console_walk_test.cpp LIBS vamire_app)
target_compile_definitions(app_console_walk_test PRIVATE VAMIRE_RUN_FOLDER="${CMAKE_CURRENT_BINARY_DIR}/program-run")
add_dependencies(app_console_walk_test Vamire)
set_tests_properties(app_console_walk_test PROPERTIES FIXTURES_REQUIRED "devicepeer;app_program_run_folder")
