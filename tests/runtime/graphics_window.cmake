# A canvas drawing on a window's DC: its plain brushes as the DC's own.
vamire_add_test(runtime_graphics_window_test SOURCES graphics_window_test.cpp LIBS vamire_runtime FOREGROUND BOTH_PREFIXES)
