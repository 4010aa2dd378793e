dd_add_widget_test(widget_statusbar
    SOURCES statusbar_test.cpp
    LIBS dd_statusbar)
