# The button group under the real pointer: drags over its buttons, its auto
# size and the hot and pressed buttons a host's group draws; both prefixes,
# alone on the display.
vamire_add_test(editors_buttongroup_win_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/buttongroup_win_test.cpp
  LIBS vamire_editors vamire_test_support FOREGROUND BOTH_PREFIXES)
