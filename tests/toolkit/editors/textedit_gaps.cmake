# The text editor's window details under Xvfb, in both prefixes: what shows of
# the EDIT inside the frame, a host's activation, the refresh after painting,
# the input-method mode and the form table's tab rows.
vamire_add_test(editors_textedit_gaps_win_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/textedit_gaps_win_test.cpp
  LIBS vamire_editors vamire_test_support imm32 FOREGROUND BOTH_PREFIXES)
