dd_add_widget_test(widget_journal
    SOURCES journal_test.cpp
    LIBS dd_journal dd_pages)
target_include_directories(widget_journal PRIVATE ${DD_TESTS_DIR}/support)
