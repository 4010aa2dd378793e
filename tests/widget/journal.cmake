dd_add_widget_test(widget_journal
    SOURCES journal_test.cpp
    LIBS dd_journal dd_pages)
