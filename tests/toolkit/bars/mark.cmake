# A toolbar's mark, its pop-up content and states, pop-up toolbars and the MDI buttons' geometry.
# Puts the pointer where a case needs it: alone on the display.
set(here ${CMAKE_CURRENT_LIST_DIR})
vamire_add_test(bars_mark_win_test BOTH_PREFIXES FOREGROUND SOURCES ${here}/mark_win_test.cpp LIBS vamire_bars)
