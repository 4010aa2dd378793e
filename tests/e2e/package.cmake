# The Debian package, built by cpack from this build and checked unpacked.
add_test(NAME e2e_package
    COMMAND bash ${DD_TESTS_DIR}/e2e/package.sh ${CMAKE_BINARY_DIR} ${PROJECT_VERSION} ${DD_DATA_DIR})
set_tests_properties(e2e_package PROPERTIES LABELS e2e TIMEOUT 300
    ENVIRONMENT "DD_E2E_LIB=${DD_TESTS_DIR}/e2e/lib.sh;DD_E2E_ARTIFACTS=${CMAKE_BINARY_DIR}/e2e-artifacts")
