# A grid's own painting around its cells (lines, edges, focus), compared on screen.
vamire_add_test(runtime_grids_paint_test SOURCES grids_paint_test.cpp LIBS vamire_runtime FOREGROUND BOTH_PREFIXES)
