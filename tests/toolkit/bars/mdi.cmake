if(VAMIRE_NATIVE)  # MDI clients need Win32
  return()
endif()
# MDI tracking, the system-menu item and menu merging on a real MDI client,
# with real input for the icon's double click.
set(here ${CMAKE_CURRENT_LIST_DIR})
vamire_add_test(bars_mdi_win_test FOREGROUND SOURCES ${here}/mdi_win_test.cpp LIBS vamire_bars vamire_test_support)
# The keyboard taking the main menu past a maximised document's system-menu
# item, and the mouse hook's redirection to bars while customizing a manager
# owned by a child window (real keys and pointer).
vamire_add_test(bars_barhook_win_test FOREGROUND SOURCES ${here}/barhook_win_test.cpp LIBS vamire_bars vamire_test_support)
