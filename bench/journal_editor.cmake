# Find, Replace and spell checking in the journal against plain Qt; run by
# bench/journal_editor.sh, which also needs rtf_bench to write the journal
# and the dream dictionary (whose headwords count as correct) in the folder.
find_package(Qt6 REQUIRED COMPONENTS Test)
add_executable(journal_editor_bench ${CMAKE_CURRENT_LIST_DIR}/journal_editor_bench.cpp)
target_link_libraries(journal_editor_bench PRIVATE dd_journal Qt6::Test)
add_dependencies(journal_editor_bench rtf_bench dd_data)
