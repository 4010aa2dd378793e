# The program's windows under each window manager of the matrix: drags of
# the shaped windows, the keyboard after the balloon box, outer sizes,
# frames and decorations.
dd_add_e2e_wm_test(e2e_wm_windows wm_windows.sh)

# GNOME's compositor as a Wayland desktop, the program on its XWayland.
add_test(NAME e2e_wayland
    COMMAND bash ${DD_TESTS_DIR}/e2e/wayland.sh $<TARGET_FILE:dreamdict> ${DD_DATA_DIR} $<TARGET_FILE:splash_watch>)
set_tests_properties(e2e_wayland PROPERTIES LABELS "e2e;wm" TIMEOUT 300 SKIP_RETURN_CODE 77
    ENVIRONMENT "DD_E2E_LIB=${DD_TESTS_DIR}/e2e/lib.sh;DD_E2E_ARTIFACTS=${CMAKE_BINARY_DIR}/e2e-artifacts/wayland")

# The main window stays reachable by keyboard: the switcher offers it and
# Alt+Home brings it forward (no switcher without a window manager).
dd_add_e2e_wm_test(e2e_window_switcher window_switcher.sh WINDOW_MANAGERS openbox xfwm4 metacity)
