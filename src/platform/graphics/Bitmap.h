#pragma once
// A bitmap: a shared surface of 32-bit colour pixels or a 1-bit monochrome
// mask. Copies of a Bitmap refer to the same pixels, as handles do: a bitmap
// selected into a device context is drawn on through it and read back by
// whoever holds the bitmap. The pixels go when the last holder lets go.

#include "platform/graphics/Color.h"

#include <QByteArray>
#include <QImage>

#include <memory>

namespace platform {

class Bitmap {
public:
    Bitmap() = default; // no bitmap

    static Bitmap colour(int width, int height);      // black
    static Bitmap monochrome(int width, int height);  // all 0
    // A colour bitmap holding a copy of an image's pixels.
    static Bitmap fromImage(const QImage& image);

    bool isNull() const { return !m_image; }
    bool isMonochrome() const { return m_mono; }
    int width() const { return m_image ? m_image->width() : 0; }
    int height() const { return m_image ? m_image->height() : 0; }

    // Colour bitmaps: the colour of a pixel; monochrome: 0 or 1.
    ColorRef pixel(int x, int y) const;
    void setPixel(int x, int y, ColorRef value);
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width() && y < height(); }

    // The pixels as an image (RGB32 for colour, Mono for masks).
    const QImage& image() const;
    QImage& image();

    // Device detail. A colour bitmap holds one colour per logical pixel; a
    // block of the screen copied into it at a device pixel ratio other than
    // 1 is finer than that. The bitmap keeps the block's device pixels
    // beside the logical colours they were averaged to, and a window that
    // paints the bitmap at that ratio shows the device pixels wherever the
    // logical colour is still the one the block gave: a copy of the screen
    // looks exactly like the screen, and whatever is drawn over it later
    // shows as drawn. `logicalArea` is in the bitmap's pixels; `device`
    // carries its ratio (devicePixelRatio) and starts at the area's corner.
    void setDeviceDetail(const QRect& logicalArea, const QImage& device);
    // The device pixels that show `logicalArea` at `ratio` (deviceSpan),
    // each from the detail or from its logical pixel; null when the bitmap
    // has no detail at that ratio. The result carries the ratio.
    QImage deviceImage(const QRect& logicalArea, double ratio) const;

    // GetBitmapBits: the first `count` bytes of the device bits, row after
    // row. Colour pixels read as the four bytes blue, green, red, 0; a mask
    // row is its bits, most significant first, padded to 16 bits.
    QByteArray bits(qsizetype count) const;

private:
    struct Detail;
    std::shared_ptr<QImage> m_image;
    // Shared like the pixels: made with them, so that every copy sees it.
    std::shared_ptr<Detail> m_detail;
    bool m_mono = false;
};

} // namespace platform
