# Edit and combo items: their values, the list that follows typed text, the
# drop-down frame routines and their look; then real typing and real pointer
# work on a toolbar's edit and combo, and Escape in a menu's.
set(here ${CMAKE_CURRENT_LIST_DIR})
vamire_add_test(bars_editcombo_win_test BOTH_PREFIXES SOURCES ${here}/editcombo_win_test.cpp LIBS vamire_bars)
vamire_add_test(bars_editcombo_input_win_test FOREGROUND BOTH_PREFIXES SOURCES ${here}/editcombo_input_win_test.cpp
  LIBS vamire_bars)
vamire_add_benchmark(bars_editcombo_bench SOURCES ${here}/editcombo_bench.cpp LIBS vamire_bars vamire_test_support)
