# The dictionary generator's checks and output, and the tool itself.
dd_add_unit_test(unit_dictgen
    SOURCES dictgen_test.cpp
    LIBS dd_dictgen_lib)
target_compile_definitions(unit_dictgen PRIVATE DD_DICTGEN="$<TARGET_FILE:dd_dictgen>")
add_dependencies(unit_dictgen dd_dictgen)
