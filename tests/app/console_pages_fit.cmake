# Every page of every window whole (no control outside its page's or its
# window's client area) in each skin and both languages.
vamire_add_test(app_console_pages_fit_test TIMEOUT 600 SOURCES console_pages_fit_test.cpp LIBS vamire_app)
if(TARGET app_console_pages_fit_test)
  target_compile_definitions(app_console_pages_fit_test PRIVATE
    VAMIRE_ALL_SKINS_FILE=L"${VAMIRE_SKINS_DIR}/AllSkins.skinres")
  add_dependencies(app_console_pages_fit_test vamire_all_skins)
endif()
