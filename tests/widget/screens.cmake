# The windows on two monitors (the primary at the right) and at a device
# pixel ratio of 1.5, offscreen: one program, run for each setup.
dd_add_widget_test(widget_screens_two_monitors
    SOURCES screens_test.cpp
    LIBS dd_app dd_forms_main dd_pages dd_msgbox)
add_test(NAME widget_screens_high_dpi COMMAND widget_screens_two_monitors high-dpi)
set_tests_properties(widget_screens_high_dpi PROPERTIES
    LABELS widget TIMEOUT 300
    SKIP_REGULAR_EXPRESSION "Totals: [0-2] passed, 0 failed, [1-9][0-9]* skipped"
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${DD_SANITIZER_ENV};DD_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
