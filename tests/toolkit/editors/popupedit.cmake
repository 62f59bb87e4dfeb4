# The popup editor: a form hosted in its popup and given back, the close
# reasons of Enter, Esc and a click outside, typing into the closed editor,
# the circular reference, streaming, and the open popup captured. Its popup
# runs a loop of its own, driven by timed steps with real keys and pointer:
# alone on the display.
vamire_add_test(editors_popupedit_win_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/popupedit_win_test.cpp
  LIBS vamire_editors vamire_test_support FOREGROUND BOTH_PREFIXES)
