#pragma once
// Device contexts: where drawing goes and where pixels are read from.
//
// A memory context draws on the bitmap selected into it (a fresh one holds a
// 1 x 1 monochrome bitmap, as on Windows); a context over a window's
// persistent image draws on that image; the screen context reads what the
// screen shows now. Reading the screen is one round trip to the window
// system per area: code that reads many screen pixels captures the area
// first (captureScreen) and then reads from the capture.

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Color.h"

#include <QRect>

class QWidget;

#include <functional>

namespace platform {

struct Brush {
    ColorRef color = 0;
};

struct Pen {
    ColorRef color = 0; // 1 pixel wide
};

struct Palette {
    int entries = 0;
};

class DeviceContext {
public:
    // Reads an area of the screen given in device pixels and returns those
    // pixels; replaceable so that tests can stand in a known desktop.
    using ScreenReader = std::function<QImage(const QRect&)>;

    static DeviceContext memory();
    static DeviceContext onBitmap(Bitmap bitmap);
    static DeviceContext screen();

    static void setScreenReader(ScreenReader reader);
    // The device pixels of a logical area of the screen (devicePixelRatio
    // set to the ratio of the monitor it lies on); parts off the screen
    // read as black.
    static QImage readScreen(const QRect& logicalArea);
    // The same for an area already in device pixels, at a known ratio.
    static QImage readScreenDevice(const QRect& deviceArea, double ratio);

    bool isScreen() const { return m_screen; }
    const Bitmap& bitmap() const { return m_bitmap; }
    Bitmap& bitmap() { return m_bitmap; }

    Bitmap select(Bitmap bitmap);
    Brush select(Brush brush);
    Pen select(Pen pen);
    Palette select(Palette palette);

    const Brush& brush() const { return m_brush; }
    const Pen& pen() const { return m_pen; }
    ColorRef bkColor() const { return m_bkColor; }
    ColorRef setBkColor(ColorRef color);

    // Screen contexts: capture an area (logical pixels) so that pixel reads
    // and copies inside it come from the capture.
    void captureScreen(const QRect& area);
    // The same for the area of a window's inside (GetWindowRect of a
    // borderless window), read from the device pixels exactly under the
    // window wherever it lies on the device grid.
    void captureScreenBehind(const QWidget* window);

    // The colour at a point: of the selected bitmap, or of the screen
    // (logical pixels; the mean of the device pixels there). Monochrome
    // bitmaps read as black (0) and white. Outside: CLR_INVALID.
    ColorRef pixel(int x, int y) const;

    // Screen contexts: a block of the screen (a logical area) as its device
    // pixels (RGB32, with their devicePixelRatio), from the capture when it
    // holds the block, otherwise read now.
    QImage grabScreen(const QRect& area) const;

private:
    Bitmap m_bitmap;
    Brush m_brush{RGB(255, 255, 255)};
    Pen m_pen{0};
    Palette m_palette;
    ColorRef m_bkColor = RGB(255, 255, 255);
    bool m_screen = false;
    QImage m_capture;       // one pixel per logical pixel of the area
    QImage m_captureDevice; // the device pixels, with their ratio
    QRect m_captureArea;    // logical
};

inline constexpr ColorRef CLR_INVALID = 0xFFFFFFFFu;

} // namespace platform
