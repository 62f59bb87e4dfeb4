# A form's show: each child erased once before its first full paint, no position round for a form in front.
vamire_add_test(runtime_forms_show_test SOURCES forms_show_test.cpp LIBS vamire_runtime FOREGROUND)
