# The spin editor on a form under real keys, pointer and wheel, in both
# prefixes; and 1,000 Up steps beside a system up-down control.
vamire_add_test(editors_spinedit_win_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/spinedit_win_test.cpp
  LIBS vamire_editors vamire_test_support FOREGROUND BOTH_PREFIXES)
vamire_add_benchmark(editors_spinedit_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/spinedit_bench.cpp
  LIBS vamire_editors vamire_test_support)
