# The visual-styles bar look: theme parts and states through a recording theme
# library, the measured metrics, the dock's rows, pixels against the theme in
# the themed prefix, the demonstration form in both prefixes (its menus open
# on screen while captured: nothing else may draw meanwhile).
set(here ${CMAKE_CURRENT_LIST_DIR})
vamire_add_test(bars_xppainter_win_test FOREGROUND BOTH_PREFIXES SOURCES ${here}/xppainter_win_test.cpp LIBS vamire_bars
  vamire_test_support)
if(TARGET bars_xppainter_win_test)
  target_compile_definitions(bars_xppainter_win_test PRIVATE VAMIRE_BARS_TEST_DIR="${here}")
endif()
