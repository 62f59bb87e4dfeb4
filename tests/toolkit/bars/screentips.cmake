# Screen tips and the hint window's looks, in both prefixes; a screen tip in a
# built-in skin is captured to PNG. The benchmark shows a screen tip beside a
# tooltip control.
set(here ${CMAKE_CURRENT_LIST_DIR})
vamire_add_test(bars_screentips_win_test BOTH_PREFIXES SOURCES ${here}/screentips_win_test.cpp
  LIBS vamire_bars vamire_skins vamire_test_support)
vamire_add_benchmark(bars_screentips_bench SOURCES ${here}/screentips_bench.cpp LIBS vamire_bars vamire_test_support)
