# The mask editor under real keys: without a mask exactly the text editor,
# with one each kind's editing, values, validation and streaming.
vamire_add_test(editors_maskeditor_unmasked_win_test FOREGROUND
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/maskeditor_unmasked_win_test.cpp LIBS vamire_editors vamire_test_support)
vamire_add_test(editors_maskeditor_win_test FOREGROUND BOTH_PREFIXES
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/maskeditor_win_test.cpp LIBS vamire_editors vamire_test_support)
vamire_add_benchmark(editors_maskeditor_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/maskeditor_bench.cpp
  LIBS vamire_editors vamire_test_support)
# A host's activation of an editor by a real key (text, memo, masked), and the
# value a mask compiled before the editor's window gives an empty value.
vamire_add_test(editors_activatebykey_win_test FOREGROUND
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/activatebykey_win_test.cpp LIBS vamire_editors vamire_test_support)
