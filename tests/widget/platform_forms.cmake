dd_add_widget_test(widget_platform_forms
    SOURCES platform_forms_test.cpp
    LIBS dd_platform)
