if(VAMIRE_NATIVE)  # bar windows need Win32
  return()
endif()
# Changes made while the bars are shown: fonts, an edit's style, a floating
# caption, system colours, a link's user glyph, the menu rebuilt after a lock.
set(here ${CMAKE_CURRENT_LIST_DIR})
vamire_add_test(bars_refresh_win_test FOREGROUND SOURCES ${here}/refresh_win_test.cpp LIBS vamire_bars vamire_test_support)
