add_executable(platform_probe ${CMAKE_CURRENT_LIST_DIR}/probe/platform_probe.cpp)
target_link_libraries(platform_probe PRIVATE dd_platform)
set_target_properties(platform_probe PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)

add_test(NAME e2e_platform_windows
    COMMAND bash ${DD_TESTS_DIR}/e2e/platform_windows.sh $<TARGET_FILE:platform_probe>)
set_tests_properties(e2e_platform_windows PROPERTIES LABELS e2e TIMEOUT 300
    ENVIRONMENT "DD_E2E_LIB=${DD_TESTS_DIR}/e2e/lib.sh;DD_E2E_ARTIFACTS=${CMAKE_BINARY_DIR}/e2e-artifacts")
