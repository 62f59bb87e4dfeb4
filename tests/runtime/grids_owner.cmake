# Owner drawing over a string grid's default drawing, compared on screen.
vamire_add_test(runtime_grids_owner_test SOURCES grids_owner_test.cpp LIBS vamire_runtime FOREGROUND BOTH_PREFIXES)
