dd_add_unit_test(unit_artwork
    SOURCES artwork_test.cpp
    LIBS dd_assets dd_shape_data Qt6::Gui)
# The generator runs inside the test and must reproduce the committed files.
# It is not part of the build (a development tool): the test builds it first,
# on purpose, as a fixture of its own.
add_test(NAME unit_artwork_generator
    COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target dd_artgen)
set_tests_properties(unit_artwork_generator PROPERTIES LABELS unit FIXTURES_SETUP artgen TIMEOUT 900)
set_tests_properties(unit_artwork PROPERTIES FIXTURES_REQUIRED artgen)
set_property(TEST unit_artwork APPEND PROPERTY ENVIRONMENT
    "DD_ARTGEN=$<TARGET_FILE:dd_artgen>" "QT_QPA_PLATFORM=offscreen")
