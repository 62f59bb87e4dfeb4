if(VAMIRE_NATIVE)  # pop-ups need Win32
  return()
endif()
# The quick-customization pop-up opened as a toolbar's mark opens it, with
# real input on its check rows, captured in both prefixes.
set(here ${CMAKE_CURRENT_LIST_DIR})
vamire_add_test(bars_quick_win_test FOREGROUND BOTH_PREFIXES SOURCES ${here}/quick_win_test.cpp
  LIBS vamire_bars vamire_test_support)
