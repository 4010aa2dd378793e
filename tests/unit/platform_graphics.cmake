dd_add_unit_test(unit_platform_graphics
    SOURCES platform_region_test.cpp platform_bitblt_test.cpp
    LIBS dd_platform dd_msgbox)
