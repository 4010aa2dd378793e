#pragma once
// Logical and device pixels, and where a window goes on the monitors: the
// arithmetic, free of any window system, in one place.
//
// Two units meet in the window code:
// - logical pixels: what the windows are designed in (twips / twips per
//   pixel) and what the toolkit measures window geometry, the cursor and the
//   monitors in;
// - device pixels: what the X server and the window manager count in
//   (window positions on the root, _NET_FRAME_EXTENTS, a screen grab).
// At a device pixel ratio of 1 (96 dpi, no scale factor) they are the same.
// At 1.5 (Xft.dpi 144, QT_SCREEN_SCALE_FACTORS=1.5) or 2 (QT_SCALE_FACTOR=2)
// a logical pixel covers 1.5 or 2 device pixels, and a value in one unit
// used as the other puts things in the wrong place.
//
// Every function here names the unit of what it takes and gives.

#include <QImage>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <span>

namespace platform {

// How one monitor maps logical to device pixels, as the toolkit maps them:
// the monitor's top-left corner has the same coordinates in both units and
// distances from it scale by the ratio.
struct PixelMapping {
    QPoint origin;     // the monitor's top-left corner (either unit)
    double ratio = 1;  // device pixels per logical pixel
};

// A point or rectangle between the units, rounded to the nearest device or
// logical pixel (the toolkit places a window's device corner the same way).
QPoint toDevice(QPoint logical, const PixelMapping& m);
QPoint toLogical(QPoint device, const PixelMapping& m);
QRect toDevice(const QRect& logical, const PixelMapping& m);
QRect toLogical(const QRect& device, const PixelMapping& m);

// Inside a window drawn at `ratio`, the device pixel k (counted from the
// window's device corner) shows the logical pixel whose span holds k's
// centre: floor((k + 0.5) / ratio). The device pixels of the logical span
// [0, n) are then [0, deviceEdge(n, ratio)).
int deviceEdge(int logical, double ratio);
// The logical pixel that device pixel k shows.
int logicalPixelOf(int device, double ratio);
// The device pixels that show the logical rectangle `logical` of a window
// (both relative to the window's corner).
QRect deviceSpan(const QRect& logical, double ratio);

// One colour per logical pixel from a block of device pixels whose corner
// is a logical pixel's corner: the mean of the device pixels that show each
// logical pixel, so that painting the result back at `ratio` over a plain
// area gives that area's own colour. `device` is RGB32; the result is
// RGB32 of `logicalSize`, its pixels past the block black. At a ratio of 1
// the block itself.
QImage toLogicalPixels(const QImage& device, QSize logicalSize, double ratio);

// A frame drawn by the window manager in device pixels, in logical pixels
// (each side to the nearest).
QMargins frameToLogical(const QMargins& deviceFrame, double ratio);

// The inside (logical) that, with the manager's frame (device) around it,
// makes the design's outer size (logical) as near as the device grid
// allows: the outer device size is then outer * ratio, rounded.
QSize insideForOuter(QSize outerLogical, const QMargins& deviceFrame, double ratio);

// The same for a window whose controls do not follow its size: its inside
// is never smaller than the design's inside, the design's outer size less
// the standard frame (both logical). A manager's frame that is larger than
// the standard one makes the window larger by the difference.
QSize insideForFixedDesign(QSize outerLogical, const QMargins& deviceFrame, const QMargins& standardFrame,
                           double ratio);

// The top-left corner that centres a rectangle of `size` on `area` (same
// unit), halves rounded towards the area's top-left.
QPoint centredOn(QSize size, const QRect& area);

// The top-left corner that puts `rect` inside `area` moving it as little as
// possible, never resizing it. A rectangle larger than the area keeps its
// top-left corner in it (a window's caption and its first controls stay
// reachable).
QPoint keptInside(const QRect& rect, const QRect& area);

// The monitor a rectangle belongs to: the one holding its centre, else the
// one it overlaps most, else the nearest; -1 when there are none.
int monitorOf(const QRect& rect, std::span<const QRect> monitors);

} // namespace platform
