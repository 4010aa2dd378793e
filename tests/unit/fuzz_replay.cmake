# The newer fuzzers' checks are compiled into tests that replay their corpora:
# the committed seeds and every input that ever found a fault.
function(dd_add_fuzz_replay target)
    cmake_parse_arguments(F "" "" "LIBS" ${ARGN})
    dd_add_unit_test(unit_fuzz_${target}
        SOURCES fuzz_replay_test.cpp ${CMAKE_SOURCE_DIR}/fuzz/${target}_fuzzer.cpp
        LIBS ${F_LIBS})
    target_compile_definitions(unit_fuzz_${target} PRIVATE
        SOURCE_DIR="${CMAKE_SOURCE_DIR}" FUZZ_CORPUS="corpus-${target}")
endfunction()

dd_add_fuzz_replay(carrier_region LIBS dd_pixels dd_shape_data)
dd_add_fuzz_replay(info_text LIBS dd_textfile)
dd_add_fuzz_replay(rtf_roundtrip LIBS dd_rtf)
dd_add_fuzz_replay(symbol_index LIBS dd_dictionary)
