dd_add_widget_test(widget_dream_symbols
    SOURCES dream_symbols_test.cpp
    LIBS dd_journal dd_forms_main dd_pages)
