# RTF reader and writer. unit_rtf_interop runs LibreOffice, AbiWord and
# pandoc (tools/ensure-packages.sh test installs them); without one of them
# its checks are skipped and the test shows as skipped.
dd_add_unit_test(unit_rtf
    SOURCES rtf_tokenizer_test.cpp rtf_reader_test.cpp rtf_writer_test.cpp rtf_hostile_test.cpp rtf_support.cpp
    LIBS dd_rtf)
target_compile_definitions(unit_rtf PRIVATE SOURCE_DIR="${CMAKE_SOURCE_DIR}")

dd_add_unit_test(unit_rtf_interop
    SOURCES rtf_interop_test.cpp rtf_support.cpp
    LIBS dd_rtf)
target_compile_definitions(unit_rtf_interop PRIVATE SOURCE_DIR="${CMAKE_SOURCE_DIR}")
set_tests_properties(unit_rtf_interop PROPERTIES TIMEOUT 600)
