# Caption buttons of floating bars: states, hit testing, screen tips, hints, streaming and drawing.
set(here ${CMAKE_CURRENT_LIST_DIR})
vamire_add_test(bars_captionbuttons_win_test SOURCES ${here}/captionbuttons_win_test.cpp LIBS vamire_bars)
