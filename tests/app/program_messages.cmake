# The real program's messages read back from its boxes: a cfg.ini it may not
# write, its boxes' buttons and refused numbers, under each system code page.
if(VAMIRE_NATIVE)
  return()
endif()
vamire_add_test(app_program_messages_test FOREGROUND TIMEOUT 600 SOURCES program_messages_test.cpp
  LIBS vamire_app psapi)
vamire_add_test(app_program_messages_1252_test FOREGROUND CODEPAGE 1252 TIMEOUT 600 SOURCES program_messages_test.cpp
  LIBS vamire_app psapi)
foreach(test app_program_messages_test app_program_messages_1252_test)
  target_compile_definitions(${test} PRIVATE VAMIRE_RUN_FOLDER="${program_run_folder}")
  add_dependencies(${test} Vamire)
  set_tests_properties(${test} PROPERTIES FIXTURES_REQUIRED app_program_run_folder)
endforeach()
