# Dragging links while customizing: real pointer drags between toolbars, the no-op table and the insertion mark.
set(here ${CMAKE_CURRENT_LIST_DIR})
vamire_add_test(bars_draganddrop_win_test FOREGROUND SOURCES ${here}/draganddrop_win_test.cpp LIBS vamire_bars)
