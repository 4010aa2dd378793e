dd_add_unit_test(unit_hand_off_thread
    SOURCES hand_off_thread_test.cpp
    LIBS dd_dictionary)
