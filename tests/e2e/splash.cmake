find_package(PkgConfig REQUIRED)
pkg_check_modules(DD_E2E_XCB REQUIRED IMPORTED_TARGET xcb)
add_executable(splash_watch ${CMAKE_CURRENT_LIST_DIR}/probe/splash_watch.cpp)
target_link_libraries(splash_watch PRIVATE PkgConfig::DD_E2E_XCB)
set_target_properties(splash_watch PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)

add_test(NAME e2e_splash
    COMMAND bash ${DD_TESTS_DIR}/e2e/splash.sh $<TARGET_FILE:dreamdict> ${DD_DATA_DIR} $<TARGET_FILE:splash_watch>)
set_tests_properties(e2e_splash PROPERTIES LABELS e2e TIMEOUT 300
    ENVIRONMENT "DD_E2E_LIB=${DD_TESTS_DIR}/e2e/lib.sh;DD_E2E_ARTIFACTS=${CMAKE_BINARY_DIR}/e2e-artifacts")

add_executable(close_request ${CMAKE_CURRENT_LIST_DIR}/probe/close_request.cpp)
target_link_libraries(close_request PRIVATE PkgConfig::DD_E2E_XCB)
set_target_properties(close_request PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)

add_test(NAME e2e_splash_close
    COMMAND bash ${DD_TESTS_DIR}/e2e/splash_close.sh $<TARGET_FILE:dreamdict> ${DD_DATA_DIR} $<TARGET_FILE:close_request>)
set_tests_properties(e2e_splash_close PROPERTIES LABELS e2e TIMEOUT 300
    ENVIRONMENT "DD_E2E_LIB=${DD_TESTS_DIR}/e2e/lib.sh;DD_E2E_ARTIFACTS=${CMAKE_BINARY_DIR}/e2e-artifacts")

# The same with a compositing manager: the desktop shows through, live.
add_test(NAME e2e_splash_compositing
    COMMAND bash ${DD_TESTS_DIR}/e2e/splash.sh $<TARGET_FILE:dreamdict> ${DD_DATA_DIR} $<TARGET_FILE:splash_watch> compositing)
set_tests_properties(e2e_splash_compositing PROPERTIES LABELS "e2e;wm" TIMEOUT 300 SKIP_RETURN_CODE 77
    ENVIRONMENT "DD_E2E_LIB=${DD_TESTS_DIR}/e2e/lib.sh;DD_E2E_ARTIFACTS=${CMAKE_BINARY_DIR}/e2e-artifacts/compositing")
