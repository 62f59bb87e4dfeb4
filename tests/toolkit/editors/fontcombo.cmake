# The font-name combo box on a stub enumerator: the list, the MRU names, the
# loader's hand-over and its end, the preview strip, and the editor used with
# the real pointer and keys. Opens its list with typed keys: alone on the display.
vamire_add_test(editors_fontcombo_win_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/fontcombo_win_test.cpp
  LIBS vamire_editors vamire_test_support FOREGROUND BOTH_PREFIXES)
vamire_add_benchmark(editors_fontcombo_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/fontcombo_bench.cpp
  LIBS vamire_editors vamire_test_support)
