#pragma once
// Pictures cut from the message box's icon strip, with the strip's key
// colour replaced by the box colour: the strip is laid over a plain
// rectangle of that colour through masks, so the icon looks transparent on
// a frame of the same colour.

#include "platform/graphics/Color.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/Picture.h"

#include <QRect>

namespace platform {
class ImageBox;
class PictureBox;
}

namespace msgbox {

// The strip's key colour.
inline constexpr platform::ColorRef kStripKey = platform::RGB(0, 255, 0);

// Copies `rect` of `src` to (x, y) of `dest`, leaving out the pixels of the
// key colour (there the destination keeps its pixel), with two monochrome
// masks and the raster operations SRCCOPY, NOTSRCCOPY, SRCAND and SRCINVERT.
void TransparentCopy(platform::DeviceContext& dest, platform::DeviceContext& src, QRect rect, int x, int y,
                     platform::ColorRef key);

// A new picture holding a rectangle of the source.
platform::Picture CutPicture(const platform::DeviceContext& src, int x, int y, int w, int h);

// Sets the target's picture to picture n (1-12) of the strip held by
// `strip`, over `colour`. tx, ty: twips per pixel, for the strip's size.
void DrawStripIcon(platform::ImageBox& target, int n, int size, platform::ColorRef colour,
                   platform::PictureBox& strip, int tx, int ty);

} // namespace msgbox
