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
if(TARGET bars_customization_dialogs_win_test)
  target_compile_definitions(bars_customization_dialogs_win_test PRIVATE
    VAMIRE_BARS_RESOURCES_DIR="${CMAKE_SOURCE_DIR}/resources/bars")
endif()
# The customization form opened from the demonstration form, its form files
# and its rules, with captures of every page in the standard and skin looks.
vamire_add_test(bars_customizationform_win_test BOTH_PREFIXES SOURCES ${here}/customizationform_win_test.cpp
  LIBS vamire_bars vamire_skins vamire_test_support)
if(TARGET bars_customizationform_win_test)
  target_compile_definitions(bars_customizationform_win_test PRIVATE VAMIRE_BARS_TEST_DIR="${here}"
    VAMIRE_BARS_RESOURCE_DIR="${CMAKE_SOURCE_DIR}/resources/bars")
endif()
vamire_add_test(bars_customizationform_input_win_test FOREGROUND BOTH_PREFIXES
  SOURCES ${here}/customizationform_input_win_test.cpp LIBS vamire_bars vamire_test_support)
if(TARGET bars_customizationform_input_win_test)
  target_compile_definitions(bars_customizationform_input_win_test PRIVATE VAMIRE_BARS_TEST_DIR="${here}")
endif()
# Opening the form and refilling its commands list, beside the system's dialog and list box.
vamire_add_benchmark(bars_customizationform_bench SOURCES ${here}/customizationform_bench.cpp
  LIBS vamire_bars vamire_test_support)
# Customizing with the form open under the real pointer: the form follows the
# manager, a drop, activation; the quick pop-up's close timer, a pop-up menu's
# hints, the class registry.
vamire_add_test(bars_barcustomize_win_test FOREGROUND SOURCES ${here}/barcustomize_win_test.cpp LIBS vamire_bars)
