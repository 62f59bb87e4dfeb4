# Every page of every window whole (no control outside its page's or its
# window's client area) in each skin and both languages. A quarter of the
# cases takes about 50 s beside a load of twice the cores; the whole took
# over 600 s on a loaded machine.
vamire_add_test(app_console_pages_fit_test TIMEOUT 600 PARTS 4 SOURCES console_pages_fit_test.cpp LIBS vamire_app)
if(TARGET app_console_pages_fit_test)
  target_compile_definitions(app_console_pages_fit_test PRIVATE
    VAMIRE_ALL_SKINS_FILE=L"${VAMIRE_SKINS_DIR}/AllSkins.skinres")
  add_dependencies(app_console_pages_fit_test vamire_all_skins)
endif()
