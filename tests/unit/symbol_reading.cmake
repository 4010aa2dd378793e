dd_add_unit_test(unit_symbol_reading
    SOURCES symbol_reading_test.cpp
    LIBS dd_dictionary)
