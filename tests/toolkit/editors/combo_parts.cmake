# The combo box's own parts: the fixed list's text drawn through OnDrawItem or
# as a selection bar, no Click from a click in the text, the owner-draw events
# streamed with the form, the drop-down button's glyph. Takes the focus and
# moves the pointer: alone on the display.
vamire_add_test(editors_combo_parts_win_test BOTH_PREFIXES SOURCES ${CMAKE_CURRENT_LIST_DIR}/combo_parts_win_test.cpp
  LIBS vamire_editors vamire_test_support FOREGROUND)
# F4 to the painted list and back (20 and 1,000 items) and the console's
# refill of 18 items, against a system combo box, side by side.
vamire_add_benchmark(editors_combo_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/combo_bench.cpp
  LIBS vamire_editors vamire_test_support)
# The check box's and the radio group's filter helpers on the combo box they prepare.
vamire_add_test(editors_boxes_filter_win_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/boxes_filter_win_test.cpp
  LIBS vamire_editors vamire_test_support)
# A group box's skinned caption band outside its client area, read from the screen: alone,
# so no other test's window covers it.
vamire_add_test(editors_groupbox_skin_win_test FOREGROUND SOURCES ${CMAKE_CURRENT_LIST_DIR}/groupbox_skin_win_test.cpp
  LIBS vamire_editors vamire_test_support)
# A native framed label caches only the inside of the theme's frame (both prefixes).
vamire_add_test(editors_label_native_win_test BOTH_PREFIXES SOURCES ${CMAKE_CURRENT_LIST_DIR}/label_native_win_test.cpp
  LIBS vamire_editors vamire_test_support)
