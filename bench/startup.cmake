# Start-up and memory of the program against a minimal Qt program, and the
# message box and search timings, all on a private Xvfb display.
find_package(PkgConfig REQUIRED)
find_package(Qt6 REQUIRED COMPONENTS Test)
pkg_check_modules(DD_BENCH_XCB REQUIRED IMPORTED_TARGET xcb)

add_executable(dd_minimal_window ${CMAKE_CURRENT_LIST_DIR}/minimal_window.cpp)
target_link_libraries(dd_minimal_window PRIVATE Qt6::Widgets)

add_executable(dd_time_to_map ${CMAKE_CURRENT_LIST_DIR}/time_to_map.cpp)
target_link_libraries(dd_time_to_map PRIVATE PkgConfig::DD_BENCH_XCB)

add_executable(dd_bench_windows ${CMAKE_CURRENT_LIST_DIR}/windows_bench.cpp)
target_link_libraries(dd_bench_windows PRIVATE dd_forms_main dd_msgbox Qt6::Test)
