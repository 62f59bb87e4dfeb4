if(VAMIRE_NATIVE)  # pop-ups need Win32
  return()
endif()
# The quick-customization pop-up opened as a toolbar's mark opens it, with
# real input on its check rows, captured in both prefixes.
set(here ${CMAKE_CURRENT_LIST_DIR})
vamire_add_test(bars_quick_win_test FOREGROUND BOTH_PREFIXES SOURCES ${here}/quick_win_test.cpp
  LIBS vamire_bars vamire_test_support)
# The check column of the menu of "Add or Remove Buttons" in the standard,
# Office 11 and skin looks, opened by real clicks and read back in pixels.
vamire_add_test(bars_barquickcolumn_win_test FOREGROUND SOURCES ${here}/barquickcolumn_win_test.cpp LIBS vamire_bars
  vamire_test_support)
vamire_bars_embed_probe_skin(bars_barquickcolumn_win_test)
