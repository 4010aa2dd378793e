dd_add_widget_test(widget_pages
    SOURCES pages_test.cpp
    LIBS dd_pages)
