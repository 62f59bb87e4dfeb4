# Every text of every window readable on its own ground, on every page, in
# every skin and both languages; disabled labels fainter than enabled ones;
# runtime fields on the skin's editor grounds, disabled ones too. A quarter
# of the cases takes about 130 s beside a load of twice the cores; the whole
# took 1,149 s of its 1,200 on a loaded machine.
vamire_add_test(app_console_readable_test FOREGROUND TIMEOUT 1200 PARTS 4 SOURCES console_readable_test.cpp
                LIBS vamire_app)
if(TARGET app_console_readable_test)
  target_compile_definitions(app_console_readable_test PRIVATE
    VAMIRE_ALL_SKINS_FILE=L"${VAMIRE_SKINS_DIR}/AllSkins.skinres")
  add_dependencies(app_console_readable_test vamire_all_skins)
endif()
