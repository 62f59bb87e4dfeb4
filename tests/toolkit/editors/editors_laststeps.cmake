# A native editor's themed frame (both prefixes; read from the screen), the
# colour combo box's list closed by a release anywhere in it and a hosted
# post joining the MRU colours. Takes the focus and the pointer: alone on the display.
vamire_add_test(editors_laststeps_win_test BOTH_PREFIXES FOREGROUND
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/editors_laststeps_win_test.cpp LIBS vamire_editors vamire_test_support)
