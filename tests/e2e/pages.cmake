dd_add_e2e_test(e2e_pages pages.sh)

# The About box on its own, for the test of its stacking above other programs.
add_executable(pages_probe ${CMAKE_CURRENT_LIST_DIR}/probe/pages_probe.cpp)
target_link_libraries(pages_probe PRIVATE dd_pages)
set_target_properties(pages_probe PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
