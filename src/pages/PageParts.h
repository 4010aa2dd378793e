#pragma once
// Pieces the information pages build their controls from: picture buttons
// with their stored pictures, and hyperlink labels with their stored
// settings. Places and sizes are twips, as the design tables give them.

#include "platform/graphics/Color.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/hyperlink/Hyperlink.h"
#include "controls/picturebutton/PictureButton.h"

#include <QString>

#include <optional>

namespace pages {

// A control's place in a design table, in twips.
struct Place {
    double left, top, width, height;
};

// A picture of the artwork, by its name in the asset index.
platform::Picture pageArt(const char* name);

// The window settings of a shaped page: borderless, not in the taskbar,
// measured in pixels, painted from `background`; place and size in twips.
platform::FormDesign shapedPageDesign(const QString& accessibleName, double left, double top, double width,
                                      double height, const char* background);

// One picture button of a design table: its place, the artwork that holds
// its three pictures (buttons/<art>/normal|hover|down) and the words a
// screen reader says for it (those painted on its picture).
struct ButtonPlace {
    const char* name;
    const char* art;
    double left, top, width, height; // twips
    const char* words;
};

// The button, placed on a container whose scale has `unitsPerTwip` units
// per twip (1 for twips, 1/15 for pixels at 96 DPI), reading its pictures
// as a user control reads its stored properties.
controls::PictureButton* makePictureButton(QWidget* container, const ButtonPlace& place, double unitsPerTwipX,
                                           double unitsPerTwipY);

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
