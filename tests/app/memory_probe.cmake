# Where the console's own memory goes at start (a looking tool, never a test).
vamire_add_benchmark(app_memory_probe SOURCES memory_probe.cpp LIBS vamire_app psapi)
