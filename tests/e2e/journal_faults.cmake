# Saving the journal where it cannot be saved (a full folder, a read-only
# one, one removed while the journal is open); it needs root for its mounts
# and skips (77) without.
dd_add_e2e_test(e2e_journal_save_faults journal_save_faults.sh)
set_tests_properties(e2e_journal_save_faults PROPERTIES SKIP_RETURN_CODE 77)

# The journal's own Save, driven with scripted dialogs, for the kill test.
add_executable(journal_save_probe ${CMAKE_CURRENT_LIST_DIR}/probe/journal_save_probe.cpp)
target_include_directories(journal_save_probe PRIVATE ${DD_TESTS_DIR}/support)
target_link_libraries(journal_save_probe PRIVATE dd_journal)
set_target_properties(journal_save_probe PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
add_test(NAME e2e_journal_save_killed
    COMMAND bash ${DD_TESTS_DIR}/e2e/journal_save_killed.sh $<TARGET_FILE:journal_save_probe>)
set_tests_properties(e2e_journal_save_killed PROPERTIES LABELS e2e TIMEOUT 300 SKIP_RETURN_CODE 77
    ENVIRONMENT "DD_E2E_LIB=${DD_TESTS_DIR}/e2e/lib.sh;DD_E2E_ARTIFACTS=${CMAKE_BINARY_DIR}/e2e-artifacts;QT_QPA_PLATFORM=offscreen")
