# The font-name combo box's arithmetic and the preview's sample size, natively.
vamire_add_test(editors_fontname_test PURE SOURCES ${CMAKE_CURRENT_LIST_DIR}/fontname_test.cpp LIBS vamire_editors_pure)
