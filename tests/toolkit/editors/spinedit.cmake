# The spin editor's numbers and the places of its buttons.
vamire_add_test(editors_spinedit_test PURE
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/spinedit_test.cpp LIBS vamire_editors_pure)
vamire_add_test(editors_spinpaint_win_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/spinpaint_win_test.cpp
  LIBS vamire_editors vamire_test_support)
