if(VAMIRE_NATIVE)  # painters need Win32: nothing of this file is built natively
  return()
endif()
# The looks' answers where the bars, items and the painter's own drawing ask them.
set(here ${CMAKE_CURRENT_LIST_DIR})
vamire_add_test(bars_painter_callers_win_test BOTH_PREFIXES SOURCES ${here}/painter_callers_win_test.cpp
  LIBS vamire_bars vamire_test_support)
