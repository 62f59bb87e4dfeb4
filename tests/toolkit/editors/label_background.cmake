# The label's background over a coloured parent, in both prefixes: the
# themed one is where a native label once showed the theme's edit face.
vamire_add_test(editors_label_background_win_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/label_background_win_test.cpp
  LIBS vamire_editors vamire_test_support FOREGROUND BOTH_PREFIXES)
