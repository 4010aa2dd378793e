/*
 * Builds the three kinds of device context and reads the screen for them. Every screen read goes
 * through readScreenDevice. An installed ScreenReader's image is returned as it comes; otherwise
 * one X11 GetImage of the root window is tried, then the toolkit's grab in logical pixels, and
 * either result is pasted into a black image of the requested device size. A screen context can
 * keep an area with captureScreen or captureScreenBehind, after which pixel and grabScreen serve
 * points inside it from the capture and read the screen only outside it. Each select overload
 * swaps a new object in and hands the old one back, so callers can restore it.
 */
#include "platform/graphics/DeviceContext.h"

#include "platform/window/ScreenGeometry.h"
#include "platform/window/Screen.h"
#include "platform/window/Windowing.h"
#include "platform/window/X11.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include <algorithm>
#include <cstring>
#include <utility>

namespace platform {

namespace {

DeviceContext::ScreenReader& screenReader()
{
    // A function-local static, empty until setScreenReader installs one; while it is empty,
    // readScreenDevice asks the window system.
    static DeviceContext::ScreenReader reader;
    return reader;
}

} // namespace

DeviceContext DeviceContext::memory()
{
    DeviceContext dc;
    // A fresh memory context holds a 1 x 1 monochrome bitmap, so CreateCompatibleBitmap on it
    // gives masks and SetPixel or BitBlt into it write 0 or 1 until another bitmap is selected.
    dc.m_bitmap = Bitmap::monochrome(1, 1);
    return dc;
}

DeviceContext DeviceContext::onBitmap(Bitmap bitmap)
{
    DeviceContext dc;
    dc.m_bitmap = std::move(bitmap);
    return dc;
}

DeviceContext DeviceContext::screen()
{
    DeviceContext dc;
    // A screen context has no bitmap: BitBlt refuses it as a destination, and pixel reads go to
    // the capture or the screen.
    dc.m_screen = true;
    return dc;
}

void DeviceContext::setScreenReader(ScreenReader reader)
{
    screenReader() = std::move(reader);
}

QImage DeviceContext::readScreen(const QRect& logicalArea)
{
    // The ratio comes from the monitor under the area's top-left corner, and the whole area is
    // converted at that one ratio.
    const PixelMapping m = pixelMappingAtLogical(logicalArea.topLeft());
    return readScreenDevice(toDevice(logicalArea, m), m.ratio);
}

namespace {

// The root window's pixels in a device area that lies on it, in one round
// trip; a null image where the server cannot give them as 32-bit pixels.
QImage readRoot(xcb_connection_t* c, const QRect& area)
{
    const xcb_setup_t* setup = xcb_get_setup(c);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(setup).data;
    // Only little-endian images of depth 24 or 32 are read, so that each pixel's four bytes copy
    // straight into an RGB32 scanline; a null result sends the caller to the toolkit grab.
    if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST || (screen->root_depth != 24 && screen->root_depth != 32))
        return {};
    xcb_generic_error_t* error = nullptr;
    // A Z-pixmap request with all planes (~0u) returns packed pixels; the coordinates are narrowed
    // to the request's 16-bit fields.
    auto r = x11::reply(xcb_get_image_reply(
        c,
        xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root, std::int16_t(area.x()), std::int16_t(area.y()),
                      std::uint16_t(area.width()), std::uint16_t(area.height()), ~0u),
        &error));
    // The error is only freed; a failed request shows up as a null reply below.
    std::free(error);
    const qsizetype bytes = r ? xcb_get_image_data_length(r.get()) : 0;
    // A reply shorter than four bytes per pixel cannot be copied row by row, so it counts as
    // unreadable.
    if (!r || bytes < qsizetype(area.width()) * area.height() * 4)
        return {};
    // Rows may be padded, so the stride comes from the reply's length: 8,000 bytes for 10 rows
    // gives 800 per row, of which a width of 190 uses 760.
    const int stride = int(bytes / area.height());
    QImage out(area.size(), QImage::Format_RGB32);
    const uchar* data = xcb_get_image_data(r.get());
    for (int y = 0; y < area.height(); ++y)
        std::memcpy(out.scanLine(y), data + qsizetype(y) * stride, size_t(area.width()) * 4);
    return out;
}

} // namespace

QImage DeviceContext::readScreenDevice(const QRect& deviceArea, double ratio)
{
    // expandedTo keeps a negative size away from QImage; an empty area gives a null image, which
    // is returned at once.
    QImage out(deviceArea.size().expandedTo(QSize(0, 0)), QImage::Format_RGB32);
    out.setDevicePixelRatio(ratio);
    if (out.isNull())
        return out;
    // Opaque black, so device pixels that no screen covers read as black.
    out.fill(0xFF000000u);
    if (screenReader()) {
        // The test reader's image gets only its format and ratio set; the black fill and the
        // clipping below do not apply to it.
        QImage read = screenReader()(deviceArea).convertToFormat(QImage::Format_RGB32);
        read.setDevicePixelRatio(ratio);
        return read;
    }
    // One round trip for the whole area. Parts of the area off the screen
    // read as black.
    QImage grabbed;
    QRect onScreen;
    if (xcb_connection_t* c = x11::connection()) {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        // The root window spans the whole X screen in device pixels, so clipping to its size
        // leaves the part one request can read.
        onScreen = deviceArea.intersected(QRect(0, 0, screen->width_in_pixels, screen->height_in_pixels));
        if (!onScreen.isEmpty())
            grabbed = readRoot(c, onScreen);
    }
    if (grabbed.isNull()) {
        // Elsewhere the toolkit reads the screen; it takes logical pixels.
        QScreen* screen = QGuiApplication::primaryScreen();
        if (!screen)
            return out;
        // The toolkit grab takes logical pixels, so the device area is converted through the
        // primary screen's origin and the caller's ratio, then clipped to that screen.
        const PixelMapping m{screen->geometry().topLeft(), ratio};
        const QRect logical = toLogical(deviceArea, m).intersected(screen->geometry());
        if (logical.isEmpty())
            return out;
        grabbed = screen->grabWindow(0, logical.x(), logical.y(), logical.width(), logical.height())
                      .toImage()
                      .convertToFormat(QImage::Format_RGB32);
        // The grab's own size gives its device extent, so onScreen records where the grabbed
        // pixels lie in device space.
        onScreen = QRect(toDevice(logical.topLeft(), m), grabbed.size());
    }
    // at is the grab's offset in the output; rows above the output and columns left of it are
    // skipped and the right edge is trimmed. With at (-3, 0) and a grab 10 wide in an output 8
    // wide, x0 is 3 and n is 7, so grab columns 3..9 land in columns 0..6.
    const QPoint at = onScreen.topLeft() - deviceArea.topLeft();
    for (int y = 0; y < grabbed.height() && at.y() + y < out.height(); ++y) {
        if (at.y() + y < 0)
            continue;
        const int x0 = std::max(0, -at.x());
        const int n = std::min(grabbed.width(), out.width() - at.x()) - x0;
        if (n > 0)
            std::memcpy(out.scanLine(at.y() + y) + (at.x() + x0) * 4, grabbed.constScanLine(y) + x0 * 4,
                        size_t(n) * 4);
    }
    return out;
}

// The bitmap is a handle, so the one handed back still shares its pixels with every other holder.
Bitmap DeviceContext::select(Bitmap bitmap) { return std::exchange(m_bitmap, std::move(bitmap)); }

Brush DeviceContext::select(Brush brush) { return std::exchange(m_brush, std::move(brush)); }

Pen DeviceContext::select(Pen pen) { return std::exchange(m_pen, std::move(pen)); }

Palette DeviceContext::select(Palette palette) { return std::exchange(m_palette, std::move(palette)); }

ColorRef DeviceContext::setBkColor(ColorRef color) { return std::exchange(m_bkColor, color); }

void DeviceContext::captureScreen(const QRect& area)
{
    if (!m_screen)
        return;
    // The device image is kept beside its logical averages, so grabScreen can hand out exact
    // device pixels while pixel reads logical colours.
    m_captureDevice = readScreen(area);
    m_capture = toLogicalPixels(m_captureDevice, area.size(), m_captureDevice.devicePixelRatio());
    m_captureArea = area;
}

void DeviceContext::captureScreenBehind(const QWidget* window)
{
    if (!m_screen || !window)
        return;
    // The logical area and the device rectangle are taken separately, so the capture follows the
    // window's actual device pixels even where its logical edge falls between them.
    const QRect area = GetWindowRect(window);
    const QRect device = windowDeviceRect(window);
    const double ratio = pixelMappingAtDevice(device.topLeft()).ratio;
    m_captureDevice = readScreenDevice(device, ratio);
    m_capture = toLogicalPixels(m_captureDevice, area.size(), ratio);
    m_captureArea = area;
}

ColorRef DeviceContext::pixel(int x, int y) const
{
    if (m_screen) {
        // Inside the capture there is no round trip; outside it each call reads one logical pixel
        // from the screen.
        if (m_captureArea.contains(x, y))
            return fromArgb(m_capture.pixel(x - m_captureArea.x(), y - m_captureArea.y()));
        const QImage one = readScreen(QRect(x, y, 1, 1));
        return fromArgb(toLogicalPixels(one, QSize(1, 1), one.devicePixelRatio()).pixel(0, 0));
    }
    // Outside the bitmap, or with no bitmap (size 0), the answer is CLR_INVALID.
    if (!m_bitmap.contains(x, y))
        return CLR_INVALID;
    if (m_bitmap.isMonochrome())
        return m_bitmap.pixel(x, y) ? RGB(255, 255, 255) : 0;
    return m_bitmap.pixel(x, y);
}

QImage DeviceContext::grabScreen(const QRect& area) const
{
    // Only an area lying wholly inside the capture is served from it; a partial overlap reads the
    // whole area again.
    if (!m_captureArea.contains(area))
        return readScreen(area);
    // The device pixels that show the block's logical pixels, counted from
    // the capture's device corner as a window there paints them.
    const double ratio = m_captureDevice.devicePixelRatio();
    // deviceSpan turns the block's logical rectangle, taken relative to the capture, into device
    // pixels at the capture's ratio.
    QImage block = m_captureDevice.copy(deviceSpan(area.translated(-m_captureArea.topLeft()), ratio));
    block.setDevicePixelRatio(ratio);
    return block;
}

} // namespace platform
