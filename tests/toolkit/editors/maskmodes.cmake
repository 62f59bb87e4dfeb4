# The mask editor's modes against a simulated edit buffer.
vamire_add_test(editors_maskmodes_test PURE
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/maskmodes_test.cpp LIBS vamire_editors_pure)
