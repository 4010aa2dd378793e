# The command line of the real program, run without a display.
add_executable(e2e_cli_test ${CMAKE_CURRENT_LIST_DIR}/cli_test.cpp)
target_link_libraries(e2e_cli_test PRIVATE Qt6::Test Qt6::Core)
target_compile_definitions(e2e_cli_test PRIVATE DD_VERSION="${PROJECT_VERSION}")
set_target_properties(e2e_cli_test PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
add_test(NAME e2e_cli COMMAND e2e_cli_test)
set_tests_properties(e2e_cli PROPERTIES LABELS e2e TIMEOUT 300
    ENVIRONMENT "DD_PROGRAM=$<TARGET_FILE:dreamdict>")
