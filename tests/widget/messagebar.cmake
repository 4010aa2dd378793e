dd_add_widget_test(widget_messagebar
    SOURCES messagebar_test.cpp
    LIBS dd_messagebar)
