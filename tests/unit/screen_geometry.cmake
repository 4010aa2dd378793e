dd_add_unit_test(unit_screen_geometry
    SOURCES screen_geometry_test.cpp
    LIBS dd_platform)
