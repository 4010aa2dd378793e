# Find and Replace, and spelling, in the journal.
dd_add_widget_test(widget_journal_find
    SOURCES journal_find_test.cpp
    LIBS dd_journal dd_pages)
dd_add_widget_test(widget_journal_spelling
    SOURCES journal_spelling_test.cpp
    LIBS dd_journal dd_pages)
