dd_add_widget_test(widget_picture_button
    SOURCES picture_button_test.cpp
    LIBS dd_picturebutton)
