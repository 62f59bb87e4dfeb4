# Docked toolbars: the thread hooks, dock rows and zones, the row layout, the
# toolbar's layout, sizes and separators, its keys and activation chain.
set(here ${CMAKE_CURRENT_LIST_DIR})
vamire_add_test(bars_docking_win_test SOURCES ${here}/docking_win_test.cpp LIBS vamire_bars)
