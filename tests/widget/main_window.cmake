dd_add_widget_test(widget_main_window
    SOURCES main_window_test.cpp
    LIBS dd_forms_main dd_pages)
dd_add_widget_test(widget_splash
    SOURCES splash_test.cpp
    LIBS dd_app)
dd_add_widget_test(widget_main_window_low_dpi
    SOURCES main_window_low_dpi_test.cpp
    LIBS dd_forms_main dd_pages)
