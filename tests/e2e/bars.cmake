add_executable(bars_probe ${CMAKE_CURRENT_LIST_DIR}/probe/bars_probe.cpp)
target_link_libraries(bars_probe PRIVATE dd_toolbar dd_statusbar)
set_target_properties(bars_probe PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)

add_test(NAME e2e_bars
    COMMAND bash ${DD_TESTS_DIR}/e2e/bars.sh $<TARGET_FILE:bars_probe>)
set_tests_properties(e2e_bars PROPERTIES LABELS e2e TIMEOUT 300
    ENVIRONMENT "DD_E2E_LIB=${DD_TESTS_DIR}/e2e/lib.sh;DD_E2E_ARTIFACTS=${CMAKE_BINARY_DIR}/e2e-artifacts")
