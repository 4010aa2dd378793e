#pragma once
// The graphics operations the windows are written against, with the names
// and semantics of the classic Windows interfaces (user32/gdi32), over the
// Bitmap, DeviceContext and Region types. Coordinates are pixels, colours
// 0x00BBGGRR, rectangles exclusive on the right and bottom.

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/Region.h"

#include <QPoint>
#include <QRect>

#include <cstdint>
#include <span>

namespace platform {

// Raster operations of BitBlt.
enum RasterOp : std::uint32_t {
    SRCCOPY = 0x00CC0020,
    NOTSRCCOPY = 0x00330008,
    SRCAND = 0x008800C6,
    SRCINVERT = 0x00660046,
};

// GetDeviceCaps indices and the raster capability bit for palettes.
enum DeviceCap : int { HORZRES = 8, VERTRES = 10, BITSPIXEL = 12, RASTERCAPS = 38, SIZEPALETTE = 104 };
inline constexpr int RC_PALETTE = 0x0100;
inline constexpr int RC_BITBLT = 0x0001;

DeviceContext GetDC(); // the screen (GetDC(0), GetDC(GetDesktopWindow()))
DeviceContext CreateCompatibleDC(const DeviceContext& like);

// A bitmap in the format of the context's selected bitmap: colour, unless
// the context holds a monochrome bitmap (as a fresh memory context does).
// The screen's format is colour.
Bitmap CreateCompatibleBitmap(const DeviceContext& like, int width, int height);
// One plane of one bit per pixel gives a monochrome mask; anything else colour.
Bitmap CreateBitmap(int width, int height, int planes, int bitsPerPixel);

inline Bitmap SelectObject(DeviceContext& dc, Bitmap bitmap) { return dc.select(std::move(bitmap)); }
inline Brush SelectObject(DeviceContext& dc, Brush brush) { return dc.select(brush); }
inline Pen SelectObject(DeviceContext& dc, Pen pen) { return dc.select(pen); }

inline Brush CreateSolidBrush(ColorRef color) { return Brush{color}; }
inline Pen CreatePen(ColorRef color) { return Pen{color}; }

// Fills [left, right) x [top, bottom) of the context's bitmap.
void FillRect(DeviceContext& dc, const QRect& rect, const Brush& brush);

// Paints the pixels of the region that lie within `width` columns or
// `height` rows of its edge; a stroke as large as the region fills it.
void FrameRgn(DeviceContext& dc, const Region& region, const Brush& brush, int width, int height);

// A rounded rectangle covering [left, right) x [top, bottom): filled with the
// selected brush, its edge drawn with the selected pen.
void RoundRect(DeviceContext& dc, int left, int top, int right, int bottom, int ew, int eh);

// A 1-pixel line from (x0, y0) to (x1, y1), both ends included.
void DrawLine(DeviceContext& dc, QPoint from, QPoint to, ColorRef color);

ColorRef GetPixel(const DeviceContext& dc, int x, int y);
ColorRef SetPixel(DeviceContext& dc, int x, int y, ColorRef color);
// On a bitmap with an alpha channel (a translucent window's image): the
// colour laid over what is behind the window with the opacity alpha / 255.
// Elsewhere the pixel is left as it is; returns whether it was set.
bool SetPixelAlpha(DeviceContext& dc, int x, int y, ColorRef color, int alpha);
inline ColorRef SetBkColor(DeviceContext& dc, ColorRef color) { return dc.setBkColor(color); }

// Block copy with a raster operation. Colour to monochrome: pixels equal to
// the source's background colour become 1, others 0. Monochrome to colour:
// 1 becomes all bits set (white), 0 all bits clear (black). Returns false
// when nothing could be copied (no bitmap, a screen destination).
bool BitBlt(DeviceContext& dst, int x, int y, int width, int height,
            const DeviceContext& src, int sx, int sy, std::uint32_t rop);

int GetDeviceCaps(const DeviceContext& dc, int index);
QByteArray GetBitmapBits(const Bitmap& bitmap, qsizetype count);

// Palettes: the display is true colour, so there is no system palette.
int GetSystemPaletteEntries(const DeviceContext& dc, int start, int count);
Palette CreatePalette(int entries);
inline Palette SelectPalette(DeviceContext& dc, Palette palette, bool /*forceBackground*/) { return dc.select(palette); }
inline int RealizePalette(DeviceContext&) { return 0; }

// Milliseconds since the system started, wrapping as a signed 32-bit number.
std::int32_t GetTickCount();

} // namespace platform
