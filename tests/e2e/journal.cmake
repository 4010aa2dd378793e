dd_add_e2e_test(e2e_journal journal.sh)
dd_add_e2e_wm_test(e2e_journal_wm journal_wm.sh)
dd_add_e2e_test(e2e_journal_recovery journal_recovery.sh)
dd_add_e2e_test(e2e_journal_font journal_font.sh)
