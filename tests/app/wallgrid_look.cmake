# The main window's wall grid as an operator sees it, in both prefixes.
vamire_add_test(app_wallgrid_look_test FOREGROUND BOTH_PREFIXES SOURCES wallgrid_look_test.cpp LIBS vamire_app)
if(TARGET app_wallgrid_look_test)
  target_compile_definitions(app_wallgrid_look_test PRIVATE
    VAMIRE_ALL_SKINS_FILE=L"${VAMIRE_SKINS_DIR}/AllSkins.skinres")
  add_dependencies(app_wallgrid_look_test vamire_all_skins)
endif()
