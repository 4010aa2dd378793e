dd_add_unit_test(unit_artwork
    SOURCES artwork_test.cpp
    LIBS dd_assets dd_shape_data Qt6::Gui)
# The generator runs inside the test and must reproduce the committed files.
add_dependencies(unit_artwork dd_artgen)
set_property(TEST unit_artwork APPEND PROPERTY ENVIRONMENT
    "DD_ARTGEN=$<TARGET_FILE:dd_artgen>" "QT_QPA_PLATFORM=offscreen")
