/*
 * Helpers for shaped, borderless windows: a hidden picture box that carries the shape bitmap,
 * turning its pixels back into a window region, and dragging the window by its background.
 */
#include "shape/WindowShape.h"

#include "platform/graphics/Gdi.h"
#include "platform/window/Screen.h"
#include "platform/window/Windowing.h"

namespace shape {

platform::PictureBox* makeShapeCarrier(platform::FormWindow& window, double widthTwips,
                                       const platform::Picture& carrier)
{
    auto* box = new platform::PictureBox(&window, platform::ScaleMode::Pixels, false, true);
    // Twips are divided by twips per pixel because the box measures in pixels.
    box->Move(0, -2000 / platform::twipsPerPixelY(), widthTwips / platform::twipsPerPixelX(),
              15 / platform::twipsPerPixelY());
    box->hide();
    box->setPicture(carrier);
    return box;
}

void ApplyHiddenShape(platform::Form& form, platform::PictureBox& hidden, int byteCount)
{
    const platform::Picture image = hidden.Image();
    const QByteArray bits = platform::GetBitmapBits(platform::Bitmap::fromImage(image.image()), byteCount);
    std::optional<platform::Region> region;
    // A read shorter than byteCount leaves region empty, so SetWindowRgn is given no region.
    if (bits.size() == byteCount)
        region = platform::Region::fromRgnData(bits);
    platform::SetWindowRgn(form.window(), std::move(region), true);
}

void DragWithMouse(platform::Form& form, DragState& state, short Button, float X, float Y)
{
    if (Button == 1) {
        const double tppx = platform::twipsPerPixelX();
        const double tppy = platform::twipsPerPixelY();
        // Example: a Left of 1500 twips at 15 twips per pixel is 100 px; with storedX 10 and X 14
        // the window moves to 104 px, or 1560 twips. The stored point stays unchanged while the
        // button is held.
        form.setLeft(float((form.Left() / tppx - (double(state.storedX) - X)) * tppx));
        form.setTop(float((form.Top() / tppy - (double(state.storedY) - Y)) * tppy));
        return;
    }
    state.storedX = X;
    state.storedY = Y;
}

} // namespace shape
