dd_add_widget_test(widget_accessibletext
    SOURCES accessibletext_test.cpp
    LIBS dd_platform)
