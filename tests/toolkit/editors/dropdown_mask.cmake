# The drop-down editors on the mask editor: unmasked by default, Enter
# validating, a masked combo box read from form text. Types into a focused
# window: alone on the display.
vamire_add_test(editors_dropdown_mask_win_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/dropdown_mask_win_test.cpp
  LIBS vamire_editors vamire_test_support FOREGROUND)
