# The main window's lower pages and grid menu with the real pointer, against
# the device peer; every lower page looked at in both languages; and the
# fields of the Scene Switch and address pages read back in every skin.
vamire_add_test(app_mainwindow_pages_test DEVICE FOREGROUND SOURCES mainwindow_pages_test.cpp LIBS vamire_app)
vamire_add_test(app_mainwindow_pages_look_test FOREGROUND BOTH_PREFIXES SOURCES mainwindow_pages_look_test.cpp
  LIBS vamire_app)
vamire_add_test(app_mainwindow_fields_look_test FOREGROUND SOURCES mainwindow_fields_look_test.cpp LIBS vamire_app)
foreach(t app_mainwindow_pages_test app_mainwindow_pages_look_test app_mainwindow_fields_look_test)
  if(TARGET ${t})
    target_compile_definitions(${t} PRIVATE VAMIRE_ALL_SKINS_FILE=L"${VAMIRE_SKINS_DIR}/AllSkins.skinres")
    add_dependencies(${t} vamire_all_skins)
  endif()
endforeach()
