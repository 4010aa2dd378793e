dd_add_widget_test(widget_hyperlink
    SOURCES hyperlink_test.cpp
    LIBS dd_hyperlink)
