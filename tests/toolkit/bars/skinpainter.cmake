set(here ${CMAKE_CURRENT_LIST_DIR})
# The skin look from the probe skin, which the program embeds as the skins' tests build it.
vamire_add_test(bars_skinpainter_win_test SOURCES ${here}/skinpainter_win_test.cpp LIBS vamire_bars)
vamire_bars_embed_probe_skin(bars_skinpainter_win_test)
# The demonstration form in built-in skins, both prefixes, captured to PNG. The
# screen is captured with menus open: no other test may draw over it meanwhile.
vamire_add_test(bars_skingallery_win_test FOREGROUND BOTH_PREFIXES SOURCES ${here}/skingallery_win_test.cpp
  LIBS vamire_bars vamire_skins vamire_test_support)
if(TARGET bars_skingallery_win_test)
  target_compile_definitions(bars_skingallery_win_test PRIVATE VAMIRE_BARS_TEST_DIR="${here}")
endif()
