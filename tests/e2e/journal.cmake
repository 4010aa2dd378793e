dd_add_e2e_test(e2e_journal journal.sh)
