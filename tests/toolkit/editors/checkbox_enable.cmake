# A check box enabled again after being disabled, drawn as before.
vamire_add_test(editors_checkbox_enable_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/checkbox_enable_test.cpp
  LIBS vamire_editors vamire_test_support)
