/*
 * Converts points, rectangles, frames and images between logical and device pixels and picks a
 * window's place among the monitors, using only Qt value types and plain arithmetic. Each point
 * conversion scales the offset from the mapping's origin, so the origin itself never moves. The
 * edge functions deviceEdge and logicalPixelOf share one rule, that a device pixel belongs to the
 * logical pixel holding its centre, and deviceSpan and toLogicalPixels are built on it. The
 * placement helpers take and give one unit, whichever the caller uses.
 */
#include "platform/window/ScreenGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace platform {

namespace {

int roundToInt(double v)
{
    // std::lround rounds halves away from zero, so 4.5 gives 5 and -4.5 gives -5.
    return static_cast<int>(std::lround(v));
}

// Ratios are sums of a few binary fractions (1.25, 1.5, 2), so products land
// on exact halves; the tolerance only absorbs the last bit of others.
constexpr double kSlack = 1e-9;

} // namespace

QPoint toDevice(QPoint logical, const PixelMapping& m)
{
    const QPoint d = logical - m.origin;
    // Example: origin (1920, 0), ratio 1.5, logical (1921, 3): offset (1, 3) scales to (1.5, 4.5),
    // which rounds to (2, 5), giving device (1922, 5).
    return m.origin + QPoint(roundToInt(d.x() * m.ratio), roundToInt(d.y() * m.ratio));
}

QPoint toLogical(QPoint device, const PixelMapping& m)
{
    const QPoint d = device - m.origin;
    return m.origin + QPoint(roundToInt(d.x() / m.ratio), roundToInt(d.y() / m.ratio));
}

QRect toDevice(const QRect& logical, const PixelMapping& m)
{
    // The size is rounded on its own, not as the far corner less the near one, so the far edge may
    // lie one pixel off the rounded far corner.
    return QRect(toDevice(logical.topLeft(), m),
                 QSize(roundToInt(logical.width() * m.ratio), roundToInt(logical.height() * m.ratio)));
}

QRect toLogical(const QRect& device, const PixelMapping& m)
{
    return QRect(toLogical(device.topLeft(), m),
                 QSize(roundToInt(device.width() / m.ratio), roundToInt(device.height() / m.ratio)));
}

int deviceEdge(int logical, double ratio)
{
    // Example at 1.5: n = 2 gives ceil(3 - 0.5) = 3, and device pixel 2 (centre 2.5, which is 1.67
    // logical) does show logical pixel 1. The slack keeps a product a hair above a whole number
    // from rounding up one too far.
    return static_cast<int>(std::ceil(logical * ratio - 0.5 - kSlack));
}

int logicalPixelOf(int device, double ratio)
{
    // Example at 1.5: device 1 has its centre at 1.5, which is exactly 1.0 logical; the slack
    // keeps 0.9999 from flooring to 0.
    return static_cast<int>(std::floor((device + 0.5) / ratio + kSlack));
}

QRect deviceSpan(const QRect& logical, double ratio)
{
    const int left = deviceEdge(logical.left(), ratio);
    const int top = deviceEdge(logical.top(), ratio);
    // Both far edges come from deviceEdge of the logical far edge, less one because QRect's
    // bottom-right is inclusive, so side-by-side logical rectangles get device spans that neither
    // overlap nor leave a gap.
    return QRect(QPoint(left, top),
                 QPoint(deviceEdge(logical.left() + logical.width(), ratio) - 1,
                        deviceEdge(logical.top() + logical.height(), ratio) - 1));
}

QImage toLogicalPixels(const QImage& device, QSize logicalSize, double ratio)
{
    const QImage in = device.convertToFormat(QImage::Format_RGB32);
    // At a ratio of 1 each logical pixel is one device pixel, so a crop is enough.
    if (std::abs(ratio - 1.0) < kSlack) {
        QImage out = in.copy(QRect(QPoint(0, 0), logicalSize));
        out.setDevicePixelRatio(1);
        return out;
    }
    QImage out(logicalSize, QImage::Format_RGB32);
    // Opaque black stays wherever a logical pixel's span lies wholly outside the block.
    out.fill(0xFF000000u);
    // The device columns and rows each logical pixel covers; below a ratio
    // of 1 a logical pixel may cover none and takes the nearest.
    const auto span = [ratio](int i, int limit) {
        int a = deviceEdge(i, ratio);
        int b = deviceEdge(i + 1, ratio);
        if (b <= a)
            b = a + 1;
        // Clamping to the image gives an empty span past the block, so n stays 0 and that pixel
        // stays black. At 1.5, logical 0 covers device [0, 1) and logical 1 covers [1, 3).
        return std::pair(std::clamp(a, 0, limit), std::clamp(b, 0, limit));
    };
    for (int y = 0; y < logicalSize.height(); ++y) {
        const auto [y0, y1] = span(y, in.height());
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < logicalSize.width(); ++x) {
            const auto [x0, x1] = span(x, in.width());
            std::uint32_t r = 0, g = 0, b = 0, n = 0;
            for (int j = y0; j < y1; ++j) {
                const auto* src = reinterpret_cast<const QRgb*>(in.constScanLine(j));
                for (int i = x0; i < x1; ++i) {
                    r += qRed(src[i]);
                    g += qGreen(src[i]);
                    b += qBlue(src[i]);
                    ++n;
                }
            }
            if (n > 0)
                line[x] = qRgb(int((r + n / 2) / n), int((g + n / 2) / n), int((b + n / 2) / n));
        }
    }
    return out;
}

QMargins frameToLogical(const QMargins& deviceFrame, double ratio)
{
    // Each side is rounded on its own, so the logical sides may not add up to the rounded device
    // total.
    return QMargins(roundToInt(deviceFrame.left() / ratio), roundToInt(deviceFrame.top() / ratio),
                    roundToInt(deviceFrame.right() / ratio), roundToInt(deviceFrame.bottom() / ratio));
}

QSize insideForOuter(QSize outerLogical, const QMargins& deviceFrame, double ratio)
{
    const auto inside = [ratio](int outer, int frame) {
        // Example: 400 outer at 1.5 is 600 device; less a 6-pixel frame is 594, which is 396
        // logical. The result is never below 1.
        return std::max(1, roundToInt((outer * ratio - frame) / ratio));
    };
    return QSize(inside(outerLogical.width(), deviceFrame.left() + deviceFrame.right()),
                 inside(outerLogical.height(), deviceFrame.top() + deviceFrame.bottom()));
}

QSize insideForFixedDesign(QSize outerLogical, const QMargins& deviceFrame, const QMargins& standardFrame,
                           double ratio)
{
    // shrunkBy may go negative for a design smaller than the standard frame, hence the final floor
    // of 1 by 1.
    return insideForOuter(outerLogical, deviceFrame, ratio)
        .expandedTo(outerLogical.shrunkBy(standardFrame))
        .expandedTo(QSize(1, 1));
}

QPoint centredOn(QSize size, const QRect& area)
{
    // Floor division, so that a negative difference (a window larger than
    // the area) rounds the same way as a positive one.
    const auto half = [](int v) { return v >= 0 ? v / 2 : -((-v + 1) / 2); };
    return area.topLeft() + QPoint(half(area.width() - size.width()), half(area.height() - size.height()));
}

QPoint keptInside(const QRect& rect, const QRect& area)
{
    const auto axis = [](int pos, int length, int areaStart, int areaLength) {
        if (pos + length > areaStart + areaLength)
            pos = areaStart + areaLength - length;
        // The far edge is pulled back first and the near edge wins last, so a rectangle larger
        // than the area ends up at the area's start.
        return std::max(pos, areaStart);
    };
    return QPoint(axis(rect.x(), rect.width(), area.x(), area.width()),
                  axis(rect.y(), rect.height(), area.y(), area.height()));
}

int monitorOf(const QRect& rect, std::span<const QRect> monitors)
{
    if (monitors.empty())
        return -1;
    // QRect::contains counts right() and bottom() as inside.
    const QPoint centre(rect.x() + rect.width() / 2, rect.y() + rect.height() / 2);
    for (size_t i = 0; i < monitors.size(); ++i)
        if (monitors[i].contains(centre))
            return int(i);
    int best = -1;
    long long bestArea = 0;
    for (size_t i = 0; i < monitors.size(); ++i) {
        const QRect common = monitors[i].intersected(rect);
        const long long area = common.isEmpty() ? 0 : 1LL * common.width() * common.height();
        // The comparison is strict, so among equal overlaps the first monitor wins.
        if (area > bestArea) {
            bestArea = area;
            best = int(i);
        }
    }
    if (best >= 0)
        return best;
    // No monitor overlaps the rectangle here; since nearest starts at the maximum, the first
    // monitor always sets best. Distances are measured to the monitor's inclusive edges, squared
    // in long long, and ties keep the earlier monitor.
    long long nearest = std::numeric_limits<long long>::max();
    for (size_t i = 0; i < monitors.size(); ++i) {
        const QRect& m = monitors[i];
        const long long dx = std::max({0, m.left() - centre.x(), centre.x() - m.right()});
        const long long dy = std::max({0, m.top() - centre.y(), centre.y() - m.bottom()});
        if (dx * dx + dy * dy < nearest) {
            nearest = dx * dx + dy * dy;
            best = int(i);
        }
    }
    return best;
}

} // namespace platform
