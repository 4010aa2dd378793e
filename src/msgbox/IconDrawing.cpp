/*
 * Draws one icon from a strip picture onto an image box against a chosen background colour.
 * DrawStripIcon() fills a work bitmap with that colour and lays the whole strip over it with
 * TransparentCopy(), which leaves kStripKey pixels see-through. It then cuts the n-th square with
 * CutPicture(), which also copies a 256-entry palette when the source device uses one.
 */
#include "msgbox/IconDrawing.h"

#include "platform/forms/Controls.h"
#include "platform/graphics/Gdi.h"
#include "platform/forms/PictureBox.h"

#include <cmath>

namespace msgbox {

using namespace platform;

void TransparentCopy(DeviceContext& dest, DeviceContext& src, QRect rect, int x, int y, ColorRef key)
{
    const int w = rect.width();
    const int h = rect.height();

    DeviceContext mask = CreateCompatibleDC(dest);
    DeviceContext inverse = CreateCompatibleDC(dest);
    DeviceContext result = CreateCompatibleDC(dest);
    DeviceContext copy = CreateCompatibleDC(dest);
    const Bitmap oldMask = SelectObject(mask, CreateBitmap(w, h, 1, 1));
    const Bitmap oldInverse = SelectObject(inverse, CreateBitmap(w, h, 1, 1));
    const Bitmap oldResult = SelectObject(result, CreateCompatibleBitmap(dest, w, h));
    const Bitmap oldCopy = SelectObject(copy, CreateCompatibleBitmap(dest, w, h));

    // Key-colour pixels become 1 in the mask, all others 0.
    const ColorRef oldBk = SetBkColor(src, key);
    BitBlt(mask, 0, 0, w, h, src, rect.left(), rect.top(), SRCCOPY);
    SetBkColor(src, oldBk);
    BitBlt(inverse, 0, 0, w, h, mask, 0, 0, NOTSRCCOPY);
    // The destination where the key was, black elsewhere...
    BitBlt(result, 0, 0, w, h, dest, x, y, SRCCOPY);
    BitBlt(result, 0, 0, w, h, mask, 0, 0, SRCAND);
    // ...the source where it was not, black elsewhere...
    BitBlt(copy, 0, 0, w, h, src, rect.left(), rect.top(), SRCCOPY);
    BitBlt(copy, 0, 0, w, h, inverse, 0, 0, SRCAND);
    // ...joined, and put in place.
    BitBlt(result, 0, 0, w, h, copy, 0, 0, SRCINVERT);
    BitBlt(dest, x, y, w, h, result, 0, 0, SRCCOPY);

    SelectObject(mask, oldMask);
    SelectObject(inverse, oldInverse);
    SelectObject(result, oldResult);
    SelectObject(copy, oldCopy);
}

Picture CutPicture(const DeviceContext& src, int x, int y, int w, int h)
{
    DeviceContext memory = CreateCompatibleDC(src);
    const Bitmap old = SelectObject(memory, CreateCompatibleBitmap(src, w, h));
    Palette palette;
    Palette oldPalette;
    // A palette is copied only from a palette device with exactly 256 entries; in every other case
    // the picture gets an empty Palette.
    const bool hasPalette = (GetDeviceCaps(src, RASTERCAPS) & RC_PALETTE) && GetDeviceCaps(src, SIZEPALETTE) == 256;
    if (hasPalette) {
        palette = CreatePalette(256);
        GetSystemPaletteEntries(src, 0, 256);
        oldPalette = SelectPalette(memory, palette, false);
        RealizePalette(memory);
    }
    BitBlt(memory, 0, 0, w, h, src, x, y, SRCCOPY);
    // Selecting the old bitmap back takes the cut bitmap out of the memory context, so it can be
    // handed to the picture.
    Bitmap cut = SelectObject(memory, old);
    if (hasPalette)
        SelectPalette(memory, oldPalette, false);
    return BitmapToPicture(std::move(cut), hasPalette ? palette : Palette{});
}

void DrawStripIcon(ImageBox& target, int n, int size, ColorRef colour, PictureBox& strip, int tx, int ty)
{
    DeviceContext src = strip.hDC();
    // The strip's scale size is divided by tx and ty and rounded: a ScaleWidth of 480 with tx 15
    // gives 32 pixels.
    const int width = int(std::lround(strip.ScaleWidth() / tx));
    const int height = int(std::lround(strip.ScaleHeight() / ty));
    const QRect rect(0, 0, width, height);

    DeviceContext work = CreateCompatibleDC(src);
    const Bitmap old = SelectObject(work, CreateCompatibleBitmap(src, width, height));
    FillRect(work, rect, CreateSolidBrush(colour));
    TransparentCopy(work, src, rect, 0, 0, kStripKey);
    // Icons count from 1: icon 3 of size 32 starts at x = 64.
    target.setPicture(CutPicture(work, (n - 1) * size, 0, size, size));
    SelectObject(work, old);
}

} // namespace msgbox
