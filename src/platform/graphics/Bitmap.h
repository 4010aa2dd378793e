#pragma once
// A bitmap: a shared surface of 32-bit colour pixels or a 1-bit monochrome
// mask. Copies of a Bitmap refer to the same pixels, as handles do: a bitmap
// selected into a device context is drawn on through it and read back by
// whoever holds the bitmap. The pixels go when the last holder lets go.

#include "Color.h"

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

    // GetBitmapBits: the first `count` bytes of the device bits, row after
    // row. Colour pixels read as the four bytes blue, green, red, 0; a mask
    // row is its bits, most significant first, padded to 16 bits.
    QByteArray bits(qsizetype count) const;

private:
    std::shared_ptr<QImage> m_image;
    bool m_mono = false;
};

} // namespace platform
