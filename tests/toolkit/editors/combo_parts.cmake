# The combo box's own parts: the fixed list's text drawn through OnDrawItem or
# as a selection bar, no Click from a click in the text, the owner-draw events
# streamed with the form, the drop-down button's glyph. Takes the focus and
# moves the pointer: alone on the display.
vamire_add_test(editors_combo_parts_win_test BOTH_PREFIXES SOURCES ${CMAKE_CURRENT_LIST_DIR}/combo_parts_win_test.cpp
  LIBS vamire_editors vamire_test_support FOREGROUND)
