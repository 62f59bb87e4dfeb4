# The gallery: all 24 windows of the console made as the program makes them,
# each shown, held to the layout check and captured, in both languages and
# both prefixes; and each skin chosen in turn, every window checked for
# controls that follow it and texts that read.
vamire_add_test(app_console_gallery_test FOREGROUND BOTH_PREFIXES TIMEOUT 600 SOURCES console_gallery_test.cpp LIBS vamire_app)
if(TARGET app_console_gallery_test)
  target_compile_definitions(app_console_gallery_test PRIVATE
    VAMIRE_ALL_SKINS_FILE=L"${VAMIRE_SKINS_DIR}/AllSkins.skinres")
  add_dependencies(app_console_gallery_test vamire_all_skins)
endif()
