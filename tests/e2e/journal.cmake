dd_add_e2e_test(e2e_journal journal.sh)
dd_add_e2e_test(e2e_journal_recovery journal_recovery.sh)
dd_add_e2e_test(e2e_journal_font journal_font.sh)
dd_add_e2e_test(e2e_journal_editor journal_editor.sh)
# The same without any spelling dictionary.
add_test(NAME e2e_journal_editor_no_dictionary
    COMMAND bash ${DD_TESTS_DIR}/e2e/journal_editor.sh $<TARGET_FILE:dreamdict> ${DD_DATA_DIR} no-dictionary)
set_tests_properties(e2e_journal_editor_no_dictionary PROPERTIES LABELS e2e TIMEOUT 300
    ENVIRONMENT "DD_E2E_LIB=${DD_TESTS_DIR}/e2e/lib.sh;DD_E2E_ARTIFACTS=${CMAKE_BINARY_DIR}/e2e-artifacts/no-dictionary")
