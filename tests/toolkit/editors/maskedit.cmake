# The mask modes on a real EDIT under real keys.
vamire_add_test(editors_maskedit_win_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/maskedit_win_test.cpp
  LIBS vamire_editors vamire_test_support FOREGROUND)
vamire_add_benchmark(editors_maskspin_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/maskspin_bench.cpp
  LIBS vamire_editors vamire_test_support)
