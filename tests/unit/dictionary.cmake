dd_add_unit_test(unit_dictionary
    SOURCES dictionary_test.cpp
    LIBS dd_dictionary)
