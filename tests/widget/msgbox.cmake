dd_add_widget_test(widget_msgbox
    SOURCES msgbox_test.cpp
    LIBS dd_msgbox)
