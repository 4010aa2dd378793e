/*
 * Carries out the Windows-style drawing calls on the selected bitmap of a DeviceContext. Drawing
 * writes straight into that bitmap with setPixel, clipped to its bounds in most calls; a colour
 * bound for a monochrome bitmap becomes 1 where it equals the context's background colour and 0
 * otherwise. BitBlt takes its source from another context's bitmap or from the screen, read once
 * per block, brings each pixel into the destination's format and combines it with the destination
 * by one of four raster operations. The remaining calls report fixed device capabilities, stand in
 * for palettes on a true-colour display and give a millisecond tick count.
 */
#include "platform/graphics/Gdi.h"

#include "platform/window/ScreenGeometry.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <ctime>

namespace platform {

DeviceContext GetDC()
{
    // Each call gives a new screen context with a capture of its own; captures are not shared
    // between contexts.
    return DeviceContext::screen();
}

DeviceContext CreateCompatibleDC(const DeviceContext&)
{
    // The argument is ignored: the result always starts with a 1 x 1 monochrome bitmap.
    return DeviceContext::memory();
}

Bitmap CreateCompatibleBitmap(const DeviceContext& like, int width, int height)
{
    // Only a memory context holding a mask yields a mask; a screen context or a colour bitmap
    // gives colour.
    if (!like.isScreen() && like.bitmap().isMonochrome())
        return Bitmap::monochrome(width, height);
    return Bitmap::colour(width, height);
}

Bitmap CreateBitmap(int width, int height, int planes, int bitsPerPixel)
{
    if (planes == 1 && bitsPerPixel == 1)
        return Bitmap::monochrome(width, height);
    return Bitmap::colour(width, height);
}

void FillRect(DeviceContext& dc, const QRect& rect, const Brush& brush)
{
    Bitmap& b = dc.bitmap();
    // QRect's right and bottom are inclusive, so looping up to bottom() and right() of the clipped
    // rectangle fills exactly [left, right) x [top, bottom); a null bitmap has size 0, so nothing
    // is filled.
    const QRect area = rect.intersected(QRect(0, 0, b.width(), b.height()));
    // On a mask, a brush of the background colour sets 1 and any other brush sets 0, the same rule
    // BitBlt uses from colour to mask.
    const ColorRef value = b.isMonochrome() ? (brush.color == dc.bkColor() ? 1 : 0) : brush.color;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            b.setPixel(x, y, value);
}

void FrameRgn(DeviceContext& dc, const Region& region, const Brush& brush, int width, int height)
{
    Bitmap& b = dc.bitmap();
    if (b.isNull() || region.isEmpty())
        return;
    const QRect area = region.boundingRect().intersected(QRect(0, 0, b.width(), b.height()));
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            if (!region.contains(x, y))
                continue;
            // A pixel belongs to the edge when the point width columns left or right, or height
            // rows up or down, lies outside the region. With width 2 on a rectangle 10 wide,
            // columns 0-1 and 8-9 are painted.
            const bool interior = region.contains(x - width, y) && region.contains(x + width, y)
                && region.contains(x, y - height) && region.contains(x, y + height);
            if (!interior)
                b.setPixel(x, y, brush.color);
        }
}

void RoundRect(DeviceContext& dc, int left, int top, int right, int bottom, int ew, int eh)
{
    Bitmap& b = dc.bitmap();
    // The figure covers the pixels of the round-rectangle region of the same
    // corners: x in [left, right), y in [top, bottom).
    const Region figure = Region::roundRect(left, top, right, bottom, ew, eh);
    const QRect area = figure.boundingRect().intersected(QRect(0, 0, b.width(), b.height()));
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            if (!figure.contains(x, y))
                continue;
            // A pixel whose four neighbours are not all in the figure gets the pen, so the border
            // is one pixel wide and the brush fills the rest.
            const bool edge = !figure.contains(x - 1, y) || !figure.contains(x + 1, y)
                || !figure.contains(x, y - 1) || !figure.contains(x, y + 1);
            b.setPixel(x, y, edge ? dc.pen().color : dc.brush().color);
        }
}

void DrawLine(DeviceContext& dc, QPoint from, QPoint to, ColorRef color)
{
    // Bresenham, both ends included.
    int x0 = from.x(), y0 = from.y();
    const int x1 = to.x(), y1 = to.y();
    // dy is kept negative so that err = dx + dy weighs the two kinds of step. From (0,0) to (4,2):
    // dx 4, dy -2, err 2, and the points set are (0,0), (1,1), (2,1), (3,2) and (4,2).
    const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        dc.bitmap().setPixel(x0, y0, color);
        if (x0 == x1 && y0 == y1)
            break;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

ColorRef GetPixel(const DeviceContext& dc, int x, int y)
{
    return dc.pixel(x, y);
}

ColorRef SetPixel(DeviceContext& dc, int x, int y, ColorRef color)
{
    // Never touches the screen: a screen context has no bitmap, so contains fails and CLR_INVALID
    // is returned.
    if (!dc.bitmap().contains(x, y))
        return CLR_INVALID;
    dc.bitmap().setPixel(x, y, dc.bitmap().isMonochrome() ? (color == dc.bkColor() ? 1 : 0) : color);
    // Returns the colour asked for, not the value stored, even when a mask keeps only 0 or 1.
    return color;
}

bool SetPixelAlpha(DeviceContext& dc, int x, int y, ColorRef color, int alpha)
{
    Bitmap& b = dc.bitmap();
    // Colour bitmaps here are RGB32, which has no alpha channel, so this writes only images that
    // have one, such as a translucent window's.
    if (!b.contains(x, y) || !b.image().hasAlphaChannel())
        return false;
    const QRgb rgb = toArgb(color);
    // RGB(255, 0, 0) at alpha 128 becomes qRgba 0x80FF0000, stored after premultiplying as
    // 0x80800000.
    const int a = std::clamp(alpha, 0, 255);
    // The image holds premultiplied pixels.
    reinterpret_cast<QRgb*>(b.image().scanLine(y))[x] = qPremultiply(qRgba(qRed(rgb), qGreen(rgb), qBlue(rgb), a));
    return true;
}

bool BitBlt(DeviceContext& dst, int x, int y, int width, int height,
            const DeviceContext& src, int sx, int sy, std::uint32_t rop)
{
    Bitmap& out = dst.bitmap();
    // A screen destination, a null destination or an empty block copies nothing.
    if (dst.isScreen() || out.isNull() || width <= 0 || height <= 0)
        return false;
    if (!src.isScreen() && src.bitmap().isNull())
        return false;
    const bool srcMono = !src.isScreen() && src.bitmap().isMonochrome();
    const bool dstMono = out.isMonochrome();
    // The screen is read once for the whole block, in device pixels, and
    // copied one colour per logical pixel.
    const QImage screenDevice = src.isScreen() ? src.grabScreen(QRect(sx, sy, width, height)) : QImage();
    // A null grab leaves the ratio at 1, so no device detail is recorded.
    const double ratio = screenDevice.isNull() ? 1.0 : screenDevice.devicePixelRatio();
    const QImage screen =
        src.isScreen() ? toLogicalPixels(screenDevice, QSize(width, height), ratio) : QImage();

    for (int j = 0; j < height; ++j) {
        for (int i = 0; i < width; ++i) {
            const int dx = x + i, dy = y + j;
            if (!out.contains(dx, dy))
                continue;
            ColorRef s;
            if (src.isScreen()) {
                s = fromArgb(screen.pixel(i, j));
            } else {
                // A source pixel outside the source bitmap leaves its destination pixel as it is,
                // as does a destination pixel outside the destination bitmap.
                if (!src.bitmap().contains(sx + i, sy + j))
                    continue;
                s = src.bitmap().pixel(sx + i, sy + j);
            }
            // Bring the source pixel into the destination's format.
            if (dstMono && !srcMono)
                s = (s == src.bkColor()) ? 1 : 0;
            else if (!dstMono && srcMono)
                s = s ? 0xFFFFFFu : 0u;
            // mask keeps NOTSRCCOPY and SRCINVERT to one bit on a mask and to 24 colour bits
            // otherwise; NOTSRCCOPY of RGB(255, 0, 0), 0x0000FF, gives 0xFFFF00, which is cyan.
            const ColorRef mask = dstMono ? 1u : 0xFFFFFFu;
            const ColorRef d = out.pixel(dx, dy);
            ColorRef r;
            switch (rop) {
            case SRCCOPY: r = s; break;
            case NOTSRCCOPY: r = ~s & mask; break;
            case SRCAND: r = d & s; break;
            case SRCINVERT: r = (d ^ s) & mask; break;
            // Any other raster operation returns false at the first pixel that reaches the switch,
            // before any pixel has been written.
            default: return false;
            }
            out.setPixel(dx, dy, r);
        }
    }
    // A plain copy of the screen keeps its device pixels too, so that the
    // window it is painted in shows the screen exactly.
    if (src.isScreen() && rop == SRCCOPY && !dstMono && ratio != 1.0)
        out.setDeviceDetail(QRect(x, y, width, height), screenDevice);
    return true;
}

int GetDeviceCaps(const DeviceContext& dc, int index)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    switch (index) {
    case HORZRES:
        // Sizes are those of the primary screen in logical pixels, whichever context is asked.
        return screen ? screen->geometry().width() : 0;
    case VERTRES:
        return screen ? screen->geometry().height() : 0;
    case BITSPIXEL:
        return (!dc.isScreen() && dc.bitmap().isMonochrome()) ? 1 : 32;
    case RASTERCAPS:
        return RC_BITBLT; // true colour: no RC_PALETTE
    case SIZEPALETTE:
        return 0;
    default:
        return 0;
    }
}

QByteArray GetBitmapBits(const Bitmap& bitmap, qsizetype count)
{
    return bitmap.bits(count);
}

int GetSystemPaletteEntries(const DeviceContext&, int, int)
{
    // There is no system palette, so no entries are ever copied.
    return 0;
}

Palette CreatePalette(int entries)
{
    return Palette{entries};
}

std::int32_t GetTickCount()
{
    timespec ts{};
    ::clock_gettime(CLOCK_BOOTTIME, &ts);
    // CLOCK_BOOTTIME keeps counting through suspend. The count is cut to its low 32 bits and read
    // as signed, so it turns negative after about 24.9 days and wraps after about 49.7 days.
    const std::uint64_t ms = std::uint64_t(ts.tv_sec) * 1000u + std::uint64_t(ts.tv_nsec) / 1000000u;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(ms));
}

} // namespace platform
