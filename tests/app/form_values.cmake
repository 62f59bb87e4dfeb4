# The values every console window's form stores, read from the streams the
# program embeds.
vamire_add_test(app_form_values_test SOURCES form_values_test.cpp LIBS vamire_runtime)
if(TARGET app_form_values_test)
  target_compile_definitions(app_form_values_test PRIVATE VAMIRE_EXE=L"$<TARGET_FILE:Vamire>")
  add_dependencies(app_form_values_test Vamire)
endif()
