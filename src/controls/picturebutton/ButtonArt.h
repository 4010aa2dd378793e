#pragma once
// The windows' pictures come from the artwork: their backgrounds and
// outlines by name, and the three pictures stored with each picture button
// (buttons/<art>/normal, hover and down).

#include "controls/picturebutton/PictureButton.h"
#include "platform/graphics/Picture.h"

#include <QString>

namespace controls {

// A picture of the artwork, by its name in the asset index ("main/background").
platform::Picture artwork(const char* name);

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
PictureButton* makePictureButton(QWidget* container, const ButtonPlace& place, double unitsPerTwipX,
                                 double unitsPerTwipY);

// Reads the button's stored pictures from the artwork named `art`, as a
// user control reads its stored properties; the container's sizing then
// draws the normal picture.
void readButtonArt(PictureButton& button, const QString& art);

} // namespace controls
