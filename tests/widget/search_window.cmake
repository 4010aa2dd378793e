dd_add_widget_test(widget_search_window
    SOURCES search_window_test.cpp
    LIBS dd_forms_main)
