# A manager's reactions to its form's messages (activation, work area, help,
# fonts and colours, its window made again) and the shortcut search across the
# managers of one top form, from the real keyboard.
set(here ${CMAKE_CURRENT_LIST_DIR})
vamire_add_test(bars_formmessages_win_test FOREGROUND SOURCES ${here}/formmessages_win_test.cpp LIBS vamire_bars)
