# Accessibility objects and keyboard navigation: the COM answers and what
# oleacc makes of them, key tips and the searches; then Alt, F10 and the arrows
# under the real keyboard, and the arrows against a system menu bar.
if(VAMIRE_NATIVE)  # keys and COM need Win32
  return()
endif()
set(here ${CMAKE_CURRENT_LIST_DIR})
# Menus and a floating bar must show within a short pump: run alone.
vamire_add_test(bars_accessibility_win_test FOREGROUND SOURCES ${here}/accessibility_win_test.cpp LIBS vamire_bars)
vamire_add_test(bars_navigation_input_win_test FOREGROUND SOURCES ${here}/navigation_input_win_test.cpp
  LIBS vamire_bars vamire_test_support)
vamire_add_benchmark(bars_navigation_bench SOURCES ${here}/navigation_bench.cpp LIBS vamire_bars vamire_test_support)
