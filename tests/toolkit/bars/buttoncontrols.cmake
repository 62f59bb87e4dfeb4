# The item controls of buttons, large buttons, labels and separators, with the
# delayed opening and closing of menu items; menus open within a short pump, so
# the test runs alone.
set(here ${CMAKE_CURRENT_LIST_DIR})
vamire_add_test(bars_buttoncontrols_win_test FOREGROUND BOTH_PREFIXES SOURCES ${here}/buttoncontrols_win_test.cpp LIBS vamire_bars)
