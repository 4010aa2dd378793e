#pragma once
// The three pictures a window stores with each of its picture buttons come
// from the artwork: buttons/<art>/normal, hover and down.

#include "controls/picturebutton/PictureButton.h"

#include <QString>

namespace controls {

// Reads the button's stored pictures from the artwork named `art`, as a
// user control reads its stored properties; the container's sizing then
// draws the normal picture.
void readButtonArt(PictureButton& button, const QString& art);

} // namespace controls
