# The real program, started from a run folder that scripts/run-folder makes
# afresh for the test run (the fixture), as an operator runs it; once more
# without GDI+, as on a system that lacks it (the program's non-skin look).
if(VAMIRE_NATIVE)
  return()
endif()
set(program_run_folder ${CMAKE_CURRENT_BINARY_DIR}/program-run)
add_test(NAME app_program_run_folder
  COMMAND sh -c "rm -rf '${program_run_folder}' && VAMIRE_BUILD='${CMAKE_BINARY_DIR}' '${CMAKE_SOURCE_DIR}/scripts/run-folder' '${program_run_folder}'")
set_tests_properties(app_program_run_folder PROPERTIES FIXTURES_SETUP app_program_run_folder)
# Their consoles start on a copy of the run folder's cfg.ini, which opens the
# device peer's ports or dials its bridge: they take the peer in turn too.
vamire_add_test(app_program_test DEVICE FOREGROUND SOURCES program_test.cpp LIBS vamire_runtime psapi)
vamire_add_test(app_program_nogdiplus_test DEVICE FOREGROUND NO_GDIPLUS SOURCES program_test.cpp LIBS vamire_runtime psapi)
# The same program started on damaged settings and logo files.
vamire_add_test(app_program_damaged_files_test FOREGROUND TIMEOUT 900 SOURCES program_damaged_files_test.cpp
  LIBS vamire_runtime psapi)
# The same program's ends that no close of its own starts: a start that fails
# and the operator's session that ends.
vamire_add_test(app_program_ends_test FOREGROUND TIMEOUT 400 SOURCES program_ends_test.cpp LIBS vamire_runtime psapi)
foreach(test app_program_test app_program_nogdiplus_test app_program_damaged_files_test app_program_ends_test)
  target_compile_definitions(${test} PRIVATE VAMIRE_RUN_FOLDER="${program_run_folder}")
  add_dependencies(${test} Vamire)
  get_test_property(${test} FIXTURES_REQUIRED fixtures)
  if(NOT fixtures)
    set(fixtures "")
  endif()
  set_tests_properties(${test} PROPERTIES FIXTURES_REQUIRED "${fixtures};app_program_run_folder")
endforeach()
# The Windows package unpacked by scripts_package_test (tests/scripts).
target_compile_definitions(app_program_test PRIVATE VAMIRE_PACKAGE_FOLDER="${CMAKE_BINARY_DIR}/tests/scripts/package/vamire")
set_tests_properties(app_program_test PROPERTIES FIXTURES_REQUIRED "devicepeer;app_program_run_folder;scripts_package")
# The console end to end with the real pointer and the device peer; once
# more without GDI+, where it runs in its non-skin look.
vamire_add_test(app_console_e2e_test DEVICE FOREGROUND SOURCES console_e2e_test.cpp LIBS vamire_app)
vamire_add_test(app_console_e2e_nogdiplus_test DEVICE FOREGROUND NO_GDIPLUS SOURCES console_e2e_test.cpp
  LIBS vamire_app)
foreach(test app_console_e2e_test app_console_e2e_nogdiplus_test)
  target_compile_definitions(${test} PRIVATE VAMIRE_RUN_FOLDER="${program_run_folder}")
  add_dependencies(${test} Vamire)
  set_tests_properties(${test} PROPERTIES FIXTURES_REQUIRED "devicepeer;app_program_run_folder")
endforeach()
# The same program on stored values that no longer fit, against the device peer.
vamire_add_test(app_program_stored_values_test DEVICE FOREGROUND TIMEOUT 400 SOURCES program_stored_values_test.cpp
  LIBS vamire_app)
# The links the real program opens, against the device peer: the serial
# lines it sets up and the bridge addresses and ports it must refuse.
vamire_add_test(app_program_link_test DEVICE FOREGROUND TIMEOUT 600 SOURCES program_link_test.cpp
  LIBS vamire_runtime psapi ws2_32)
# The same program's session that ends while a box, a dialog or the mini
# panel waits, against the device peer.
vamire_add_test(app_program_session_test DEVICE FOREGROUND TIMEOUT 600 SOURCES program_session_test.cpp
  LIBS vamire_runtime psapi ws2_32)
# The same program closed, by the session's end or WM_CLOSE, while a loop
# other than its own runs on its GUI thread (a window's move loop, a pop-up
# menu, a slider held, a list dropped), against the device peer.
vamire_add_test(app_program_loops_test DEVICE FOREGROUND TIMEOUT 600 SOURCES program_loops_test.cpp
  LIBS vamire_runtime psapi ws2_32)
foreach(test app_program_stored_values_test app_program_link_test app_program_session_test app_program_loops_test)
  if(TARGET ${test})
    target_compile_definitions(${test} PRIVATE VAMIRE_RUN_FOLDER="${program_run_folder}")
    add_dependencies(${test} Vamire)
    set_tests_properties(${test} PROPERTIES FIXTURES_REQUIRED "devicepeer;app_program_run_folder")
  endif()
endforeach()
