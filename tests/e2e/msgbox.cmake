add_executable(msgbox_probe ${CMAKE_CURRENT_LIST_DIR}/probe/msgbox_probe.cpp)
target_link_libraries(msgbox_probe PRIVATE dd_msgbox dd_dictionary)
set_target_properties(msgbox_probe PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)

add_test(NAME e2e_msgbox
    COMMAND bash ${DD_TESTS_DIR}/e2e/msgbox.sh $<TARGET_FILE:msgbox_probe>)
set_tests_properties(e2e_msgbox PROPERTIES LABELS e2e TIMEOUT 300
    ENVIRONMENT "DD_E2E_LIB=${DD_TESTS_DIR}/e2e/lib.sh;DD_E2E_ARTIFACTS=${CMAKE_BINARY_DIR}/e2e-artifacts")
