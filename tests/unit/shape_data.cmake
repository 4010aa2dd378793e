dd_add_unit_test(unit_shape_data
    SOURCES shape_data_test.cpp
    LIBS dd_shape_data)
