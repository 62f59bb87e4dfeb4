# Glyphs of toolbar buttons in each look (lighter, shadowed, gray, disabled) on a
# real docked toolbar, captured; the ellipsis button's dots in each state. Alone
# on a display: a pointer another program moves over the bar takes its hot item.
set(here ${CMAKE_CURRENT_LIST_DIR})
vamire_add_test(bars_glyphlooks_win_test FOREGROUND BOTH_PREFIXES SOURCES ${here}/glyphlooks_win_test.cpp LIBS vamire_bars
  vamire_test_support)
vamire_bars_embed_probe_skin(bars_glyphlooks_win_test)
