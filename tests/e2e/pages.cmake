dd_add_e2e_test(e2e_pages pages.sh)

# The About box on its own, for the test of its stacking above other programs.
add_executable(pages_probe ${CMAKE_CURRENT_LIST_DIR}/probe/pages_probe.cpp)
target_link_libraries(pages_probe PRIVATE dd_pages)
set_target_properties(pages_probe PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
add_test(NAME e2e_about_topmost
    COMMAND bash ${DD_TESTS_DIR}/e2e/about_topmost.sh $<TARGET_FILE:pages_probe>)
set_tests_properties(e2e_about_topmost PROPERTIES LABELS e2e TIMEOUT 300
    ENVIRONMENT "DD_E2E_LIB=${DD_TESTS_DIR}/e2e/lib.sh;DD_E2E_ARTIFACTS=${CMAKE_BINARY_DIR}/e2e-artifacts")
