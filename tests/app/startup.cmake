# The start-up window's animation and the program body's windows.
vamire_add_test(app_startup_test SOURCES startup_test.cpp LIBS vamire_app)
if(TARGET app_startup_test)
  target_compile_definitions(app_startup_test PRIVATE VAMIRE_SKIN_FILE="$<TARGET_FILE_DIR:Vamire>/AllSkins.skinres")
  add_dependencies(app_startup_test Vamire)
endif()
# The functions a start runs lie in the code the console's link gathers at the front.
if(NOT VAMIRE_NATIVE AND NOT VAMIRE_FUZZ)
  add_test(NAME app_startup_order_test
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/startup_order_test.py ${CMAKE_NM}
      $<TARGET_FILE:Vamire>.debug ${CMAKE_SOURCE_DIR}/app/StartupOrder.txt)
endif()
