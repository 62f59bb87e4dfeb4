# The styles no console window uses: the button styles (and their place in the
# registration order) and the Slanted style in pixels.
set(here ${CMAKE_CURRENT_LIST_DIR})
vamire_add_test(pagecontrol_buttonstyles_win_test SOURCES ${here}/buttonstyles_win_test.cpp LIBS vamire_pagecontrol)
# The hot tab follows the real pointer: alone on the display.
vamire_add_test(pagecontrol_slanted_win_test SOURCES ${here}/slanted_win_test.cpp LIBS vamire_pagecontrol FOREGROUND)
vamire_add_benchmark(pagecontrol_newstyles_bench SOURCES ${here}/newstyles_bench.cpp
  LIBS vamire_pagecontrol vamire_skins vamire_test_support comctl32)
