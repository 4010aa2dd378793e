# The program's windows under each window manager of the matrix: drags of
# the shaped windows, the keyboard after the balloon box, outer sizes,
# frames and decorations.
dd_add_e2e_wm_test(e2e_wm_windows wm_windows.sh)
