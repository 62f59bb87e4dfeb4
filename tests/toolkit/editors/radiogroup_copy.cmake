# A radio group drawn where its button windows are not: a host's cell painted
# from the view alone, and the copy a container takes of a standalone group;
# both prefixes, pictures looked at.
vamire_add_test(editors_radiogroup_copy_win_test BOTH_PREFIXES SOURCES ${CMAKE_CURRENT_LIST_DIR}/radiogroup_copy_win_test.cpp
  LIBS vamire_editors vamire_test_support)
