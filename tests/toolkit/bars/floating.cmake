# Floating toolbars: their own pop-up window, its hit test and sizing, alpha,
# and the double click on the grip or caption that docks and floats them.
set(here ${CMAKE_CURRENT_LIST_DIR})
vamire_add_test(bars_floating_win_test FOREGROUND BOTH_PREFIXES SOURCES ${here}/floating_win_test.cpp LIBS vamire_bars)
