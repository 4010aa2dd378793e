# The program with the real screen reader, Orca, checking what it says.
dd_add_e2e_test(e2e_orca orca.sh)
# The journal with Orca, under xfwm4: a second manager for the screen reader.
dd_add_e2e_test(e2e_orca_journal orca_journal.sh)
