dd_add_e2e_test(e2e_main_window main_window.sh)
