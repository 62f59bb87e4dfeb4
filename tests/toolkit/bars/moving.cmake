# Toolbars moved by the real pointer: the move loop, docking after the wait,
# Ctrl and Escape, tearing off, keeping a floating bar on a monitor, the close button.
set(here ${CMAKE_CURRENT_LIST_DIR})
vamire_add_test(bars_moving_win_test FOREGROUND BOTH_PREFIXES SOURCES ${here}/moving_win_test.cpp LIBS vamire_bars)
