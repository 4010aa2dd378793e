dd_add_widget_test(widget_toolbar
    SOURCES toolbar_test.cpp
    LIBS dd_toolbar)
