# The item controls of buttons, large buttons, labels and separators, with the
# delayed opening and closing of menu items.
set(here ${CMAKE_CURRENT_LIST_DIR})
vamire_add_test(bars_buttoncontrols_win_test BOTH_PREFIXES SOURCES ${here}/buttoncontrols_win_test.cpp LIBS vamire_bars)
