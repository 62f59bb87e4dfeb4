# The application takes its title from the program file name the test checks: a program of its own.
vamire_add_test(runtime_forms_application_test ALONE SOURCES forms_application_test.cpp LIBS vamire_runtime)
# The form and frame texts are converted at build time and embedded as resources named after their classes.
vamire_add_test(runtime_forms_form_test SOURCES forms_form_test.cpp forms_dock_test.cpp LIBS vamire_runtime FOREGROUND)
if(TARGET runtime_forms_form_test)
  vamire_add_forms(runtime_forms_form_test ${CMAKE_CURRENT_LIST_DIR}/forms_streamed.txt
    ${CMAKE_CURRENT_LIST_DIR}/forms_frame.txt)
endif()
vamire_add_test(runtime_forms_hint_test SOURCES forms_hint_test.cpp LIBS vamire_runtime FOREGROUND)
vamire_add_test(runtime_forms_mdi_test SOURCES forms_mdi_test.cpp LIBS vamire_runtime)
if(TARGET runtime_forms_mdi_test)
  vamire_add_forms(runtime_forms_mdi_test ${CMAKE_CURRENT_LIST_DIR}/forms_mdi_frame.txt
    ${CMAKE_CURRENT_LIST_DIR}/forms_mdi_doc.txt)
endif()
# The session's end closes the forms whichever window hears it first: an application of its own per case.
vamire_add_test(runtime_forms_session_test SOURCES forms_session_test.cpp LIBS vamire_runtime imm32 FOREGROUND)
# Every entry of the program's own classes taken: a process of its own.
vamire_add_test(runtime_own_classes_test SOURCES own_classes_test.cpp LIBS vamire_runtime)
# What the session's watch costs each message of the application's thread.
vamire_add_benchmark(runtime_session_watch_bench SOURCES session_watch_bench.cpp LIBS vamire_runtime)
