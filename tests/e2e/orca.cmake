# The program with the real screen reader, Orca, checking what it says.
dd_add_e2e_test(e2e_orca orca.sh)
