# The dream's symbols: interpreting a journal, the index, the search box's list.
add_executable(symbols_bench ${CMAKE_CURRENT_LIST_DIR}/symbols_bench.cpp)
target_link_libraries(symbols_bench PRIVATE dd_dictionary dd_forms_main)
