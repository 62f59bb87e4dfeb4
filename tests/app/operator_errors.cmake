# The console's exception handler: the runtime's errors in the console's words.
vamire_add_test(app_operator_errors_test SOURCES operator_errors_test.cpp LIBS vamire_app)
