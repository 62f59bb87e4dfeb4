# The Skin page-control style in both prefixes and without GDI+ (D-47, D-87):
# its choice, sizes, faces, page and the selected tab's growth, over the
# built-in skins and two test skins authored as text (skins/); the built-in
# skins captured side by side.
include(${CMAKE_SOURCE_DIR}/tools/skinc/VamireSkins.cmake)
set(here ${CMAKE_CURRENT_LIST_DIR})
vamire_build_skins(pagecontrol_test_skins CATALOGUE ${CMAKE_SOURCE_DIR}/resources/skins/catalogue.txt
  DESCRIPTIONS ${here}/skins/noheader.txt ${here}/skins/grown.txt)
if(VAMIRE_NATIVE)
  return()
endif()
vamire_add_test(pagecontrol_skinpainter_win_test BOTH_PREFIXES SOURCES ${here}/skinpainter_win_test.cpp
  LIBS vamire_pagecontrol vamire_skins vamire_test_support)
vamire_embed_skins(pagecontrol_skinpainter_win_test RC ${here}/skins/skinpainter_test.rc SKINS pagecontrol_test_skins)
vamire_add_test(pagecontrol_skinpainter_nogdiplus_win_test NO_GDIPLUS SOURCES ${here}/skinpainter_win_test.cpp
  LIBS vamire_pagecontrol vamire_skins vamire_test_support)
vamire_embed_skins(pagecontrol_skinpainter_nogdiplus_win_test RC ${here}/skins/skinpainter_test.rc
  SKINS pagecontrol_test_skins)
