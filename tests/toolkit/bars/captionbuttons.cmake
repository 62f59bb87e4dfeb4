# Caption buttons of floating bars: states, hit testing, screen tips, hints, streaming and drawing.
set(here ${CMAKE_CURRENT_LIST_DIR})
vamire_add_test(bars_captionbuttons_win_test SOURCES ${here}/captionbuttons_win_test.cpp LIBS vamire_bars)
# A caption button of a pop-up toolbar opened from a toolbar in a real pop-up editor's window, pressed for real.
vamire_add_test(bars_captionbuttons_popup_win_test FOREGROUND SOURCES ${here}/captionbuttons_popup_win_test.cpp
  LIBS vamire_bars vamire_editors vamire_test_support)
