# The program under each window manager of the matrix, one session each
# (wm_session.sh: one display, one manager, every check of that manager):
# none, openbox, xfwm4, metacity and "compositing" (openbox with xcompmgr)
# run the journal's questions and closes, the windows' drags, outer sizes
# and frames, the balloon box's drags, focus and shadow, and, with a
# manager, the window switcher and the About box above other programs;
# KWin and picom (openbox with its shadows) run the screens check. The
# program at a device pixel ratio of 1.5 under Openbox and on an 800 x 600
# screen are sessions of their own. Two monitors are tried offscreen
# (widget_screens_two_monitors): neither Xvfb nor Xephyr lists the RandR
# monitors that xrandr --setmonitor sets, and the toolkit makes no screens of
# Xinerama heads.
function(dd_add_e2e_wm_session name wm screen)
    add_test(NAME ${name}
        COMMAND bash ${DD_TESTS_DIR}/e2e/wm_session.sh $<TARGET_FILE:dreamdict> ${DD_DATA_DIR}
                $<TARGET_FILE:msgbox_probe> $<TARGET_FILE:pages_probe>)
    set_tests_properties(${name} PROPERTIES LABELS "e2e;wm" TIMEOUT 600 SKIP_RETURN_CODE 77
        ENVIRONMENT "DD_E2E_WM=${wm};DD_E2E_SCREEN=${screen};DD_E2E_LIB=${DD_TESTS_DIR}/e2e/lib.sh;DD_E2E_ARTIFACTS=${CMAKE_BINARY_DIR}/e2e-artifacts/${name}")
endfunction()
foreach(wm IN ITEMS none openbox xfwm4 metacity compositing kwin picom)
    dd_add_e2e_wm_session(e2e_wm_${wm} ${wm} plain)
endforeach()
foreach(setup IN ITEMS hidpi small)
    dd_add_e2e_wm_session(e2e_screens_${setup} openbox ${setup})
endforeach()

# GNOME's compositor as a Wayland desktop, the program on its XWayland.
add_test(NAME e2e_wayland
    COMMAND bash ${DD_TESTS_DIR}/e2e/wayland.sh $<TARGET_FILE:dreamdict> ${DD_DATA_DIR} $<TARGET_FILE:splash_watch>)
set_tests_properties(e2e_wayland PROPERTIES LABELS "e2e;wm" TIMEOUT 300 SKIP_RETURN_CODE 77
    ENVIRONMENT "DD_E2E_LIB=${DD_TESTS_DIR}/e2e/lib.sh;DD_E2E_ARTIFACTS=${CMAKE_BINARY_DIR}/e2e-artifacts/wayland")
