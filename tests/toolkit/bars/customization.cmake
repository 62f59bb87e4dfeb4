# The customization form's entry painters (in both prefixes, with a capture of
# every look) and its list helpers under real input.
set(here ${CMAKE_CURRENT_LIST_DIR})
vamire_add_test(bars_customization_painters_win_test BOTH_PREFIXES SOURCES ${here}/customization_painters_win_test.cpp
  LIBS vamire_bars vamire_test_support)
vamire_add_test(bars_customization_lists_win_test FOREGROUND BOTH_PREFIXES SOURCES ${here}/customization_lists_win_test.cpp
  LIBS vamire_bars)
# The four customization dialogs from their form files, driven by real keys
# and the pointer while modal, and the checkable button.
vamire_add_test(bars_customization_dialogs_win_test FOREGROUND BOTH_PREFIXES
  SOURCES ${here}/customization_dialogs_win_test.cpp LIBS vamire_bars vamire_test_support)
target_compile_definitions(bars_customization_dialogs_win_test PRIVATE
  VAMIRE_BARS_RESOURCES_DIR="${CMAKE_SOURCE_DIR}/resources/bars")
