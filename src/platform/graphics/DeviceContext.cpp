#include "DeviceContext.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include <cstring>
#include <utility>

namespace platform {

namespace {

DeviceContext::ScreenReader& screenReader()
{
    static DeviceContext::ScreenReader reader;
    return reader;
}

} // namespace

DeviceContext DeviceContext::memory()
{
    DeviceContext dc;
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
    dc.m_screen = true;
    return dc;
}

void DeviceContext::setScreenReader(ScreenReader reader)
{
    screenReader() = std::move(reader);
}

QImage DeviceContext::readScreen(const QRect& area)
{
    if (screenReader())
        return screenReader()(area).convertToFormat(QImage::Format_RGB32);
    QImage out(area.size(), QImage::Format_RGB32);
    out.fill(0xFF000000u);
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen || area.isEmpty())
        return out;
    // One round trip for the whole area. Parts of the area outside the
    // screen read as black.
    const QRect onScreen = area.intersected(screen->geometry());
    if (onScreen.isEmpty())
        return out;
    const QImage grabbed = screen->grabWindow(0, onScreen.x(), onScreen.y(), onScreen.width(), onScreen.height())
                               .toImage()
                               .convertToFormat(QImage::Format_RGB32);
    const QPoint at = onScreen.topLeft() - area.topLeft();
    for (int y = 0; y < grabbed.height() && y < onScreen.height(); ++y)
        std::memcpy(out.scanLine(at.y() + y) + at.x() * 4, grabbed.constScanLine(y),
                    size_t(std::min(grabbed.width(), onScreen.width())) * 4);
    return out;
}

Bitmap DeviceContext::select(Bitmap bitmap) { return std::exchange(m_bitmap, std::move(bitmap)); }

Brush DeviceContext::select(Brush brush) { return std::exchange(m_brush, std::move(brush)); }

Pen DeviceContext::select(Pen pen) { return std::exchange(m_pen, std::move(pen)); }

Palette DeviceContext::select(Palette palette) { return std::exchange(m_palette, std::move(palette)); }

ColorRef DeviceContext::setBkColor(ColorRef color) { return std::exchange(m_bkColor, color); }

void DeviceContext::captureScreen(const QRect& area)
{
    if (!m_screen)
        return;
    m_capture = readScreen(area);
    m_captureArea = area;
}

ColorRef DeviceContext::pixel(int x, int y) const
{
    if (m_screen) {
        if (m_captureArea.contains(x, y))
            return fromArgb(m_capture.pixel(x - m_captureArea.x(), y - m_captureArea.y()));
        const QImage one = readScreen(QRect(x, y, 1, 1));
        return fromArgb(one.pixel(0, 0));
    }
    if (!m_bitmap.contains(x, y))
        return CLR_INVALID;
    if (m_bitmap.isMonochrome())
        return m_bitmap.pixel(x, y) ? RGB(255, 255, 255) : 0;
    return m_bitmap.pixel(x, y);
}

QImage DeviceContext::grabScreen(const QRect& area) const
{
    if (m_captureArea.contains(area))
        return m_capture.copy(area.translated(-m_captureArea.topLeft()));
    return readScreen(area);
}

} // namespace platform
