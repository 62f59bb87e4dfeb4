# Fading: the fader and its fades, with and without GDI+, a fading button captured, and the
# toolbar's own fading parts.
set(here ${CMAKE_CURRENT_LIST_DIR})
vamire_add_test(bars_fading_win_test SOURCES ${here}/fading_win_test.cpp LIBS vamire_bars)
vamire_add_test(bars_fading_nogdiplus_win_test NO_GDIPLUS SOURCES ${here}/fading_nogdiplus_win_test.cpp LIBS vamire_bars)
vamire_add_test(bars_fading_capture_win_test BOTH_PREFIXES SOURCES ${here}/fading_capture_win_test.cpp LIBS vamire_bars)
# The mark and the MDI buttons under the real pointer in a look that fades and one that does not.
vamire_add_test(bars_fading_parts_win_test FOREGROUND SOURCES ${here}/fading_parts_win_test.cpp
  LIBS vamire_bars vamire_test_support)
vamire_bars_embed_probe_skin(bars_fading_parts_win_test)
vamire_add_benchmark(bars_fading_bench SOURCES ${here}/fading_bench.cpp LIBS vamire_bars vamire_test_support)
