if(VAMIRE_NATIVE)  # menus need Win32
  return()
endif()
# The application menu: pane width, the right-aligned button row, child menus
# over the pane, the keyboard ring under real keys, captures in both prefixes.
set(here ${CMAKE_CURRENT_LIST_DIR})
vamire_add_test(bars_appmenu_win_test FOREGROUND BOTH_PREFIXES SOURCES ${here}/appmenu_win_test.cpp
  LIBS vamire_bars vamire_test_support)
