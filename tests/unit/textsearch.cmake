dd_add_unit_test(unit_textsearch
    SOURCES textsearch_test.cpp
    LIBS dd_textsearch)
