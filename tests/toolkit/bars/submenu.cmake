if(VAMIRE_NATIVE)  # menus need Win32
  return()
endif()
# Menus: placement on the work area, the animation arithmetic, the sub-menu
# window opened from a toolbar's sub-item under the real pointer and keys,
# scrolling, pop-up menus with their own message loop.
set(here ${CMAKE_CURRENT_LIST_DIR})
vamire_add_test(bars_submenu_win_test FOREGROUND BOTH_PREFIXES SOURCES ${here}/submenu_win_test.cpp
  LIBS vamire_bars vamire_test_support)
vamire_add_benchmark(bars_submenu_bench SOURCES ${here}/submenu_bench.cpp LIBS vamire_bars vamire_test_support)
# The design controller: customizing pop-ups, selection and deleting, with a
# right click under the real pointer.
vamire_add_test(bars_designcontroller_win_test FOREGROUND BOTH_PREFIXES SOURCES ${here}/designcontroller_win_test.cpp
  LIBS vamire_bars vamire_test_support)
