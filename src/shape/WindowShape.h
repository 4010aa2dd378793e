#pragma once
// Shaped windows: the outline a window carries in its hidden picture box,
// and moving a borderless window by dragging its background.

#include "platform/forms/Form.h"
#include "platform/forms/PictureBox.h"

namespace shape {

// The hidden picture box that carries a window's shape data: one pixel row
// `widthTwips` wide, placed off the window (2000 twips above it) on a window
// measured in pixels.
platform::PictureBox* makeShapeCarrier(platform::FormWindow& window, double widthTwips,
                                       const platform::Picture& carrier);

// Gives the window the outline held by the carrier picture in `hidden`,
// whose shape data is `byteCount` bytes long: the first bytes of the box's
// persistent image, read as 32-bit pixels (blue, green, red, 0), are the
// region data. Data that is not valid leaves the window rectangular.
void ApplyHiddenShape(platform::Form& form, platform::PictureBox& hidden, int byteCount);

// The pointer position stored at the last move without the left button, in
// pixels. Each shaped window keeps one among its window-level variables.
struct DragState {
    float storedX = 0;
    float storedY = 0;
};

// The window's mouse-move handler: with the left button alone held, the
// window moves so that the point under the pointer stays under it; any
// other move only stores the position. X and Y are pixels.
void DragWithMouse(platform::Form& form, DragState& state, short Button, float X, float Y);

} // namespace shape
