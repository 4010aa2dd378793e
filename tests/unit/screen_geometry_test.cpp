// Logical and device pixels, frames and monitors: the arithmetic that puts
// windows whole on one monitor at the design's size, at any device pixel
// ratio.
#include "platform/window/ScreenGeometry.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

using namespace platform;

namespace {

// The left 1024 x 768 monitor and the 1920 x 1080 primary at its right.
const std::array<QRect, 2> kTwoMonitors{QRect(0, 0, 1024, 768), QRect(1024, 0, 1920, 1080)};

struct MappingCase {
    const char* name;
    PixelMapping mapping;
    QRect logical;
    QRect device;
};

TEST(ScreenGeometry, LogicalAndDeviceRectangles)
{
    const MappingCase cases[] = {
        {"ratio 1: the same", {{0, 0}, 1}, QRect(184, 184, 780, 470), QRect(184, 184, 780, 470)},
        {"144 dpi", {{0, 0}, 1.5}, QRect(184, 184, 780, 470), QRect(276, 276, 1170, 705)},
        {"144 dpi, an odd corner rounds up", {{0, 0}, 1.5}, QRect(101, 33, 329, 721), QRect(152, 50, 494, 1082)},
        {"scale factor 2", {{0, 0}, 2}, QRect(10, 20, 30, 40), QRect(20, 40, 60, 80)},
        {"a monitor at the right keeps its corner", {{1024, 0}, 1.5}, QRect(1024, 0, 100, 10),
         QRect(1024, 0, 150, 15)},
        {"a point on it scales from that corner", {{1024, 0}, 2}, QRect(1124, 50, 10, 10), QRect(1224, 100, 20, 20)},
    };
    for (const MappingCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(toDevice(c.logical, c.mapping), c.device);
        EXPECT_EQ(toLogical(c.device, c.mapping), c.logical);
    }
    // A device corner no logical one maps to (a window the manager moved)
    // comes back to the nearest logical pixel.
    EXPECT_EQ(toLogical(QPoint(151, 1), PixelMapping{{0, 0}, 1.5}), QPoint(101, 1));
    EXPECT_EQ(toLogical(QPoint(301, 0), PixelMapping{{0, 0}, 2}), QPoint(151, 0));
}

// Every device pixel shows exactly one logical pixel, and the logical span
// [0, n) covers the device pixels [0, deviceEdge(n)): what a painter at that
// ratio fills, and what a screen copy must be read from.
TEST(ScreenGeometry, DevicePixelsOfALogicalPixel)
{
    for (double ratio : {1.0, 1.25, 1.5, 1.75, 2.0, 3.0}) {
        SCOPED_TRACE(ratio);
        for (int x = 0; x < 40; ++x) {
            ASSERT_LE(deviceEdge(x, ratio), deviceEdge(x + 1, ratio));
            for (int k = deviceEdge(x, ratio); k < deviceEdge(x + 1, ratio); ++k)
                ASSERT_EQ(logicalPixelOf(k, ratio), x) << "device pixel " << k;
        }
        // Over a whole number of logical pixels the device span has the
        // rounded length.
        EXPECT_EQ(deviceEdge(100, ratio), int(100 * ratio + 0.5 - 1e-9));
    }
    // At 1.5 the logical pixels take one and two device pixels in turn.
    EXPECT_EQ(deviceSpan(QRect(0, 0, 1, 1), 1.5), QRect(0, 0, 1, 1));
    EXPECT_EQ(deviceSpan(QRect(1, 1, 1, 1), 1.5), QRect(1, 1, 2, 2));
    EXPECT_EQ(deviceSpan(QRect(2, 0, 2, 1), 1.5), QRect(3, 0, 3, 1));
    EXPECT_EQ(deviceSpan(QRect(5, 7, 3, 2), 2), QRect(10, 14, 6, 4));
}

// A logical pixel of a screen copy is the mean of the device pixels that
// show it: a plain area keeps its colour exactly, a pattern finer than a
// logical pixel gives its mean.
TEST(ScreenGeometry, LogicalPixelsFromDevicePixels)
{
    QImage device(3, 3, QImage::Format_RGB32);
    // Columns 1 and 2, rows 1 and 2 are one logical pixel at 1.5.
    const QRgb grid[3][3] = {{qRgb(10, 20, 30), qRgb(200, 0, 0), qRgb(100, 0, 0)},
                             {qRgb(0, 0, 0), qRgb(40, 40, 40), qRgb(40, 40, 40)},
                             {qRgb(0, 0, 0), qRgb(40, 40, 40), qRgb(40, 40, 40)}};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            device.setPixel(x, y, grid[y][x]);
    const QImage logical = toLogicalPixels(device, QSize(2, 2), 1.5);
    ASSERT_EQ(logical.size(), QSize(2, 2));
    EXPECT_EQ(logical.pixel(0, 0), qRgb(10, 20, 30));
    EXPECT_EQ(logical.pixel(1, 0), qRgb(150, 0, 0));
    EXPECT_EQ(logical.pixel(0, 1), qRgb(0, 0, 0));
    EXPECT_EQ(logical.pixel(1, 1), qRgb(40, 40, 40));

    QImage twice(4, 2, QImage::Format_RGB32);
    twice.fill(qRgb(0, 0, 0));
    twice.setPixel(2, 0, qRgb(255, 255, 255));
    twice.setPixel(3, 1, qRgb(255, 255, 255));
    const QImage half = toLogicalPixels(twice, QSize(2, 1), 2);
    EXPECT_EQ(half.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(half.pixel(1, 0), qRgb(128, 128, 128));
    // At ratio 1 the pixels themselves, and past the block black.
    const QImage same = toLogicalPixels(device, QSize(4, 3), 1);
    EXPECT_EQ(same.pixel(1, 0), qRgb(200, 0, 0));
    EXPECT_EQ(same.pixel(3, 0), qRgb(0, 0, 0));
}

struct FrameCase {
    const char* name;
    QSize outer;       // the design's, logical
    QMargins frame;    // the manager's, device
    QMargins standard; // logical
    double ratio;
    QSize inside;      // sizable: the outer size is kept
    QSize fixedInside; // fixed: never below the design's inside
};

TEST(ScreenGeometry, InsideOfAFramedWindow)
{
    const QMargins sizable(4, 29, 4, 4), fixed(3, 28, 3, 3);
    const FrameCase cases[] = {
        // Openbox's frame of 1 + 22 + 4 around the journal: 664 x 481 at 96 dpi,
        // 996 x 722 device pixels at 144 dpi, 1328 x 962 at 192 dpi.
        {"journal, 96 dpi", {664, 481}, {1, 22, 1, 4}, sizable, 1, {662, 455}, {662, 455}},
        {"journal, 144 dpi", {664, 481}, {1, 22, 1, 4}, sizable, 1.5, {663, 464}, {663, 464}},
        {"journal, 192 dpi", {664, 481}, {1, 22, 1, 4}, sizable, 2, {663, 468}, {663, 468}},
        {"no manager: the standard frame", {664, 481}, {4, 29, 4, 4}, sizable, 1, {656, 448}, {656, 448}},
        {"no manager at 1.5", {664, 481}, sizable * 1.5, sizable, 1.5, {656, 448}, {656, 448}},
        // KWin's Breeze frame: a 37-pixel caption and nothing else.
        {"About under KWin", {314, 233}, {0, 37, 0, 0}, fixed, 1, {314, 196}, {314, 202}},
        // Metacity: a caption taller than the design's grows a fixed window.
        {"About under Metacity", {314, 233}, {1, 37, 1, 1}, fixed, 1, {312, 195}, {312, 202}},
        {"credits under Metacity", {329, 721}, {1, 37, 1, 1}, sizable, 1, {327, 683}, {327, 688}},
        {"a thin frame never shrinks the design's inside", {314, 233}, {1, 20, 1, 1}, fixed, 1, {312, 212},
         {312, 212}},
    };
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QSize inside = insideForOuter(c.outer, c.frame, c.ratio);
        EXPECT_EQ(inside, c.inside);
        EXPECT_EQ(insideForFixedDesign(c.outer, c.frame, c.standard, c.ratio), c.fixedInside);
        // The outer device size is the design's, rounded to the device grid.
        const double deviceWidth = inside.width() * c.ratio + c.frame.left() + c.frame.right();
        const double deviceHeight = inside.height() * c.ratio + c.frame.top() + c.frame.bottom();
        EXPECT_LE(std::abs(deviceWidth - c.outer.width() * c.ratio), c.ratio / 2 + 1e-9);
        EXPECT_LE(std::abs(deviceHeight - c.outer.height() * c.ratio), c.ratio / 2 + 1e-9);
    }
    EXPECT_EQ(frameToLogical(QMargins(1, 22, 1, 4), 1.5), QMargins(1, 15, 1, 3));
    EXPECT_EQ(frameToLogical(QMargins(0, 37, 0, 0), 2), QMargins(0, 19, 0, 0));
}

struct PlaceCase {
    const char* name;
    QRect window;
    QRect area;
    QPoint placed;
};

TEST(ScreenGeometry, CentringAndKeepingInside)
{
    // Centred on the primary monitor's own rectangle, not across the seam.
    EXPECT_EQ(centredOn(QSize(664, 481), kTwoMonitors[1]), QPoint(1024 + 628, 299));
    EXPECT_EQ(centredOn(QSize(460, 297), QRect(1280, 0, 1280, 1024)), QPoint(1280 + 410, 363));
    EXPECT_EQ(centredOn(QSize(5, 5), QRect(0, 0, 10, 10)), QPoint(2, 2));
    EXPECT_EQ(centredOn(QSize(329, 721), QRect(0, 0, 800, 600)), QPoint(235, -61));

    const PlaceCase cases[] = {
        {"inside stays", QRect(184, 184, 780, 470), QRect(0, 0, 1280, 1024), QPoint(184, 184)},
        {"800 x 600: the main window's CLOSE comes on screen", QRect(184, 184, 780, 470), QRect(0, 0, 800, 600),
         QPoint(20, 130)},
        {"crossing the seam goes back to its monitor", QRect(900, 500, 359, 200), kTwoMonitors[0],
         QPoint(665, 500)},
        {"off the left edge", QRect(-40, 10, 100, 100), QRect(0, 0, 800, 600), QPoint(0, 10)},
        {"a panel at the top of the work area", QRect(300, 0, 100, 100), QRect(0, 30, 800, 570), QPoint(300, 30)},
        {"taller than the area: its top stays in", QRect(98, 53, 329, 721), QRect(0, 0, 800, 600), QPoint(98, 0)},
        {"wider than the area: its left stays in", QRect(-10, 0, 900, 100), QRect(0, 0, 800, 600), QPoint(0, 0)},
        {"on the right monitor", QRect(2800, 1000, 300, 200), kTwoMonitors[1], QPoint(2644, 880)},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(keptInside(c.window, c.area), c.placed);
    }
}

TEST(ScreenGeometry, MonitorOfAWindow)
{
    EXPECT_EQ(monitorOf(QRect(100, 100, 50, 50), kTwoMonitors), 0);
    EXPECT_EQ(monitorOf(QRect(1500, 100, 50, 50), kTwoMonitors), 1);
    // Across the seam: the monitor that holds its centre.
    EXPECT_EQ(monitorOf(QRect(900, 100, 300, 50), kTwoMonitors), 1);
    EXPECT_EQ(monitorOf(QRect(800, 100, 300, 50), kTwoMonitors), 0);
    // Its centre below the short left monitor: the one it overlaps most.
    EXPECT_EQ(monitorOf(QRect(600, 700, 300, 200), kTwoMonitors), 0);
    EXPECT_EQ(monitorOf(QRect(800, 700, 400, 200), kTwoMonitors), 1);
    // On none: the nearest.
    EXPECT_EQ(monitorOf(QRect(100, 900, 20, 20), kTwoMonitors), 0);
    EXPECT_EQ(monitorOf(QRect(5000, 10, 20, 20), kTwoMonitors), 1);
    EXPECT_EQ(monitorOf(QRect(0, 0, 1, 1), std::vector<QRect>{}), -1);
}

} // namespace
