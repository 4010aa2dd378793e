dd_add_unit_test(unit_dictionary_content
    SOURCES dictionary_content_test.cpp
    LIBS dd_dictionary)
