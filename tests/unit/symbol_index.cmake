dd_add_unit_test(unit_symbol_index
    SOURCES symbol_index_test.cpp
    LIBS dd_dictionary)
