# The combo box refilled item by item: one properties change for a closed
# list's run of item changes, the item index following each, the list opened
# straight after measured from the new items, an item renamed and chosen by
# its text drawn at once. Takes the focus: alone on the display.
vamire_add_test(editors_combo_refill_win_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/combo_refill_win_test.cpp
  LIBS vamire_editors vamire_test_support FOREGROUND)
