add_executable(dd_bench_gendict ${CMAKE_CURRENT_LIST_DIR}/gendict.cpp)
add_executable(dd_lookup ${CMAKE_CURRENT_LIST_DIR}/lookup_cli.cpp)
target_link_libraries(dd_lookup PRIVATE dd_dictionary)
