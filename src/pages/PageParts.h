#pragma once
// Pieces the information pages build their controls from: picture buttons
// with their stored pictures, and hyperlink labels with their stored
// settings. Places and sizes are twips, as the design tables give them.

#include "platform/graphics/Color.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/hyperlink/Hyperlink.h"
#include "controls/picturebutton/ButtonArt.h"

#include <QString>

#include <optional>

namespace pages {

using platform::Place;

// The window settings of a shaped page: borderless, not in the taskbar,
// measured in pixels, painted from `background`; place and size in twips.
platform::FormDesign shapedPageDesign(const QString& accessibleName, double left, double top, double width,
                                      double height, const char* background);

using controls::ButtonPlace;
using controls::makePictureButton;

// The stored settings of one hyperlink label.
struct LinkSettings {
    QString caption;
    QString url;
    platform::FontSettings font;
    platform::ColorRef foreColor;
    platform::ColorRef backColor;
    // No value: none stored, the control's default shows.
    std::optional<platform::ColorRef> hoverColour;
};

// The link at its place (container units), reading its stored settings.
platform::Hyperlink* makeHyperlink(QWidget* container, double left, double top, double width, double height,
                                   const LinkSettings& settings);

} // namespace pages
