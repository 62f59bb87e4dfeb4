if(VAMIRE_NATIVE)  # toolbars need Win32: nothing of this file is built natively
  return()
endif()
# A toolbar's background, frame and rebuild answers where their callers ask them.
set(here ${CMAKE_CURRENT_LIST_DIR})
vamire_add_test(bars_barbackgrounds_win_test SOURCES ${here}/barbackgrounds_win_test.cpp LIBS vamire_bars
  vamire_test_support)
