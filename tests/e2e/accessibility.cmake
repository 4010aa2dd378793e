# Through the accessibility bus a screen reader uses, and from the keyboard
# alone.
dd_add_e2e_test(e2e_accessibility accessibility.sh)
dd_add_e2e_test(e2e_keyboard keyboard.sh)
