dd_add_unit_test(unit_dictionary
    SOURCES dictionary_test.cpp
    LIBS dd_dictionary)

# The fuzzer's check is compiled in so that its corpus replays as a test.
dd_add_unit_test(unit_dictionary_differential
    SOURCES dictionary_differential_test.cpp ${CMAKE_SOURCE_DIR}/fuzz/dictionary_lookup_fuzzer.cpp
    LIBS dd_dictionary)
target_compile_definitions(unit_dictionary_differential PRIVATE SOURCE_DIR="${CMAKE_SOURCE_DIR}")

# Hostile files and paths; generates its large files in a temporary folder.
dd_add_unit_test(unit_dictionary_hostile
    SOURCES dictionary_hostile_test.cpp
    LIBS dd_dictionary)
