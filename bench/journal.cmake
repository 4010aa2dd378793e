# The journal against a plain Qt editor; run by bench/journal.sh.
find_package(Qt6 REQUIRED COMPONENTS Test)
add_executable(journal_bench ${CMAKE_CURRENT_LIST_DIR}/journal_bench.cpp)
target_link_libraries(journal_bench PRIVATE dd_journal Qt6::Test)
