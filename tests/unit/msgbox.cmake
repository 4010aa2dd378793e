dd_add_unit_test(unit_msgbox_logic
    SOURCES msgbox_logic_test.cpp
    LIBS dd_msgbox)
