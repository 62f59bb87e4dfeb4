if(VAMIRE_NATIVE)  # painters need Win32: nothing of this file is built natively
  return()
endif()
# The flat and Office 11 looks, with the demonstration form captured in both. It opens a
# menu, which closes when another program takes the activation: it runs alone.
set(here ${CMAKE_CURRENT_LIST_DIR})
vamire_add_test(bars_flat_painters_win_test FOREGROUND BOTH_PREFIXES SOURCES ${here}/flat_painters_win_test.cpp LIBS vamire_bars
  vamire_test_support)
target_compile_definitions(bars_flat_painters_win_test PRIVATE VAMIRE_BARS_TEST_DIR="${here}")
# The looks' repaint and the layout's save and load against the platform's.
vamire_add_benchmark(bars_flat_layout_bench SOURCES ${here}/flat_layout_bench.cpp LIBS vamire_bars vamire_test_support)
target_compile_definitions(bars_flat_layout_bench PRIVATE VAMIRE_BARS_TEST_DIR="${here}")
