if(VAMIRE_NATIVE)  # toolbars need Win32: nothing of this file is built natively
  return()
endif()
# Docked toolbars: the thread hooks, dock rows and zones, the row layout, the
# toolbar's layout, sizes and separators, its keys and activation chain.
set(here ${CMAKE_CURRENT_LIST_DIR})
vamire_add_test(bars_docking_win_test SOURCES ${here}/docking_win_test.cpp LIBS vamire_bars vamire_test_support)
# The demonstration form, read from BarsDemo.dfm beside this file: its looks
# in both prefixes, and real pointer and keys on it.
vamire_add_test(bars_demo_look_win_test BOTH_PREFIXES SOURCES ${here}/demo_look_win_test.cpp LIBS vamire_bars
  vamire_test_support)
target_compile_definitions(bars_demo_look_win_test PRIVATE VAMIRE_BARS_TEST_DIR="${here}")
vamire_add_test(bars_demo_input_win_test FOREGROUND SOURCES ${here}/demo_input_win_test.cpp LIBS vamire_bars)
target_compile_definitions(bars_demo_input_win_test PRIVATE VAMIRE_BARS_TEST_DIR="${here}")
vamire_add_benchmark(bars_docking_bench SOURCES ${here}/docking_bench.cpp LIBS vamire_bars vamire_skins
  vamire_test_support)
target_compile_definitions(bars_docking_bench PRIVATE VAMIRE_BARS_TEST_DIR="${here}")
# The demonstration form's menus and context menu under the real pointer and keys.
vamire_add_test(bars_demo_menus_win_test FOREGROUND BOTH_PREFIXES SOURCES ${here}/demo_menus_win_test.cpp
  LIBS vamire_bars vamire_test_support)
target_compile_definitions(bars_demo_menus_win_test PRIVATE VAMIRE_BARS_TEST_DIR="${here}")
# A shown bar follows the changes of its values, its items' paint style and
# its manager's look; a right click on a dock or a toolbar offers the closable
# bars (real pointer).
vamire_add_test(bars_shownbars_win_test FOREGROUND SOURCES ${here}/shownbars_win_test.cpp LIBS vamire_bars
  vamire_test_support)
# Keyboard navigation in the open quick-customization pop-up, the focus a
# toolbar edit gives back and the catch-up move of a scrolling menu under a
# drag (real pointer and keys).
vamire_add_test(bars_barnavigation_win_test FOREGROUND SOURCES ${here}/barnavigation_win_test.cpp LIBS vamire_bars
  vamire_test_support)
# A list item's lines at each opening, the pointer that selects nothing,
# accelerators of rows hidden by the recent limit and the keyboard taking a
# toolbar (real pointer and keys).
vamire_add_test(bars_barlists_win_test FOREGROUND SOURCES ${here}/barlists_win_test.cpp LIBS vamire_bars
  vamire_test_support)
# A personalized toolbar too short for its links shows the most recently
# used ones that fit; its mark offers the rest (real pointer).
vamire_add_test(bars_barrecent_win_test FOREGROUND SOURCES ${here}/barrecent_win_test.cpp LIBS vamire_bars
  vamire_test_support)
# Every row of a toolbar mark's pop-up is laid inside it and reached, in each
# look and with one or two links hidden (real pointer).
vamire_add_test(bars_barquickwidth_win_test FOREGROUND SOURCES ${here}/barquickwidth_win_test.cpp LIBS vamire_bars
  vamire_test_support)
# Items, pop-up menus, combos and container items on shown bars: what
# a change, a shortcut, a click or a close-up does to them (real pointer and
# keys); the customization form's lists under a skin and right to left.
vamire_add_test(bars_baritems_win_test FOREGROUND SOURCES ${here}/baritems_win_test.cpp LIBS vamire_bars vamire_skins
  vamire_test_support)
