# A disabled label given a new caption.
vamire_add_test(editors_label_disabled_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/label_disabled_test.cpp
  LIBS vamire_editors vamire_test_support)
