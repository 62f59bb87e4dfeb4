if(VAMIRE_NATIVE)  # the layout is kept through the runtime's ini and registry classes: Win32 only
  return()
endif()
# The bar layout: ini text, files and registry keys, round trips, damaged
# stores, the automatic save and load; in the Chinese and the Western code page.
set(here ${CMAKE_CURRENT_LIST_DIR})
vamire_add_test(bars_layout_win_test SOURCES ${here}/layout_win_test.cpp LIBS vamire_bars)
vamire_add_test(bars_layout_win_1252_test SOURCES ${here}/layout_win_test.cpp LIBS vamire_bars CODEPAGE 1252)
