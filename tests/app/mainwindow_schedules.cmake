# The main window's clock, browses, timed power, scene switch and the mini
# panel's return, on the real window against the device peer.
vamire_add_test(app_mainwindow_schedules_test DEVICE FOREGROUND BOTH_PREFIXES SOURCES mainwindow_schedules_test.cpp
  LIBS vamire_app)
if(TARGET app_mainwindow_schedules_test)
  target_compile_definitions(app_mainwindow_schedules_test PRIVATE
    VAMIRE_ALL_SKINS_FILE=L"${VAMIRE_SKINS_DIR}/AllSkins.skinres")
  add_dependencies(app_mainwindow_schedules_test vamire_all_skins)
endif()
