# The program on the screens people have, one program start per setup:
# under KWin and under picom with its shadows (the window-manager matrix),
# at a device pixel ratio of 1.5 under Openbox, and on an 800 x 600 screen.
# Two monitors are tried offscreen (widget_screens_two_monitors): neither
# Xvfb nor Xephyr lists the RandR monitors that xrandr --setmonitor sets,
# and the toolkit makes no screens of Xinerama heads.
dd_add_e2e_wm_test(e2e_screens screens.sh WINDOW_MANAGERS kwin picom)
foreach(setup IN ITEMS hidpi small)
    add_test(NAME e2e_screens_${setup}
        COMMAND bash ${DD_TESTS_DIR}/e2e/screens.sh $<TARGET_FILE:dreamdict> ${DD_DATA_DIR})
    set_tests_properties(e2e_screens_${setup} PROPERTIES LABELS "e2e;wm" TIMEOUT 300 SKIP_RETURN_CODE 77
        ENVIRONMENT "DD_E2E_WM=openbox;DD_E2E_SCREEN=${setup};DD_E2E_LIB=${DD_TESTS_DIR}/e2e/lib.sh;DD_E2E_ARTIFACTS=${CMAKE_BINARY_DIR}/e2e-artifacts/screens-${setup}")
endforeach()
