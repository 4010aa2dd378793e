# The journal's copies of unsaved text and how they are found again.
dd_add_unit_test(unit_recovery_store
    SOURCES recovery_store_test.cpp
    LIBS dd_journal)
