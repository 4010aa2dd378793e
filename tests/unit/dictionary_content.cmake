dd_add_unit_test(unit_dictionary_content
    SOURCES dictionary_content_test.cpp
    LIBS dd_dictionary dd_dictgen_lib)
# The generated dictionary, its companion and the generator's report.
target_compile_definitions(unit_dictionary_content PRIVATE
    DD_DATA_DIR="${DD_DATA_DIR}" DD_DICTIONARY_REPORT="${DD_DICTIONARY_REPORT}")
add_dependencies(unit_dictionary_content dd_data)
