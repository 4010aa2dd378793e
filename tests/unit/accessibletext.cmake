dd_add_unit_test(unit_accessibletext
    SOURCES accessibletext_test.cpp
    LIBS dd_accessibletext_units)
