if(VAMIRE_NATIVE)  # toolbars need Win32: nothing of this file is built natively
  return()
endif()
# Bars and menu rows under the real pointer: the grip's double click and a
# status bar's size grip, large menu rows, a label's glyph, the rows a menu
# shows when expanded, pop-up toolbars and marks in the Office 11 and skin
# looks, hints over menus and items enabled under the pointer.
set(here ${CMAKE_CURRENT_LIST_DIR})
vamire_add_test(bars_barrows_win_test FOREGROUND SOURCES ${here}/barrows_win_test.cpp LIBS vamire_bars
  vamire_test_support)
vamire_bars_embed_probe_skin(bars_barrows_win_test)
