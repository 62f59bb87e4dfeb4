# The subtitle settings window's hidden clock: its format list, its 500 ms
# tick and where each tick writes the time.
vamire_add_test(app_subtitle_clock_test SOURCES subtitle_clock_test.cpp LIBS vamire_app)
