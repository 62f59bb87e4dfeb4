# The image combo box: its layout arithmetic natively; on a real form the
# defaults for a value matching no item, the first of equal values, images out
# of range drawing nothing, a freed image list forgotten, a value set by the
# program clicking once, choosing and closing with real keys and pointer,
# wrapped rows, form text, and the editor and its open list captured. Opens
# its list with real keys: alone on the display.
vamire_add_test(editors_imagecombo_test PURE SOURCES ${CMAKE_CURRENT_LIST_DIR}/imagecombo_test.cpp LIBS vamire_editors_pure)
vamire_add_test(editors_imagecombo_win_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/imagecombo_win_test.cpp
  LIBS vamire_editors vamire_test_support FOREGROUND BOTH_PREFIXES)
# Beside the system's extended combo box with the same images: filling,
# choosing from the program, opening the list.
vamire_add_benchmark(editors_imagecombo_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/imagecombo_bench.cpp
  LIBS vamire_editors vamire_test_support comctl32)
