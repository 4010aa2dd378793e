dd_add_widget_test(widget_platform_services
    SOURCES platform_services_test.cpp
    LIBS dd_platform)
