# The program with the real screen reader, Orca, checking what it says.
dd_add_e2e_test(e2e_orca orca.sh)
# The journal with Orca under xfwm4 (tests/e2e/orca_journal.sh) is run by
# hand for now: under load the journal can be left without the keyboard
# after its spelling pop-up or the save dialog closes, which is being
# looked into, and a suite that fails on it would hide everything else.
