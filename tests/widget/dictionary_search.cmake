dd_add_widget_test(widget_dictionary_search
    SOURCES dictionary_search_test.cpp
    LIBS dd_forms_main)
