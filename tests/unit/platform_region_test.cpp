#include "platform/graphics/Region.h"

#include <gtest/gtest.h>

#include <QtEndian>

#include <limits>
#include <string>
#include <vector>

using platform::Region;
using platform::RegionRect;

namespace {

// The region drawn as text, one line per row of its bounding box ('#' inside).
std::string picture(const Region& r, int width, int height)
{
    std::string out;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            out += r.contains(x, y) ? '#' : '.';
        out += '\n';
    }
    return out;
}

// Checks the banded invariant directly on the rectangles.
void expectBanded(const Region& r)
{
    const auto& rects = r.rects();
    for (std::size_t i = 0; i < rects.size(); ++i) {
        EXPECT_LT(rects[i].left, rects[i].right);
        EXPECT_LT(rects[i].top, rects[i].bottom);
        if (i == 0)
            continue;
        const RegionRect& p = rects[i - 1];
        if (p.top == rects[i].top) {
            EXPECT_EQ(p.bottom, rects[i].bottom);
            EXPECT_LT(p.right, rects[i].left) << "rectangles of a band touch or overlap";
        } else {
            EXPECT_GE(rects[i].top, p.bottom);
        }
    }
}

QByteArray rgnData(quint32 dwSize, quint32 iType, quint32 nCount, quint32 nRgnSize,
                   const std::vector<RegionRect>& rects, int extraBytes = 0)
{
    QByteArray out(32 + qsizetype(rects.size()) * 16 + extraBytes, '\0');
    auto* p = reinterpret_cast<uchar*>(out.data());
    qToLittleEndian(dwSize, p);
    qToLittleEndian(iType, p + 4);
    qToLittleEndian(nCount, p + 8);
    qToLittleEndian(nRgnSize, p + 12);
    for (std::size_t i = 0; i < rects.size(); ++i) {
        uchar* q = p + 32 + i * 16;
        qToLittleEndian<qint32>(rects[i].left, q);
        qToLittleEndian<qint32>(rects[i].top, q + 4);
        qToLittleEndian<qint32>(rects[i].right, q + 8);
        qToLittleEndian<qint32>(rects[i].bottom, q + 12);
    }
    return out;
}

} // namespace

TEST(Region, RoundRectLeavesOutRightColumnAndBottomRowAndCutsCorners)
{
    // Corner ellipses of 8 x 8: a pixel is inside when its centre is. The
    // corners (0, 0) and (10, 10) take in columns and rows 0 to 9.
    const Region r = Region::roundRect(0, 0, 10, 10, 8, 8);
    EXPECT_EQ(picture(r, 11, 11),
              "..######...\n"
              ".########..\n"
              "##########.\n"
              "##########.\n"
              "##########.\n"
              "##########.\n"
              "##########.\n"
              "##########.\n"
              ".########..\n"
              "..######...\n"
              "...........\n");
    expectBanded(r);
    EXPECT_EQ(r.bandCount(), 5);
    // Corner sizes of zero or one give the plain rectangle of the same corners.
    EXPECT_EQ(Region::roundRect(2, 3, 6, 8, 0, 0), Region::rect(2, 3, 6, 8));
}

TEST(Region, PolygonUsesEvenOddRule)
{
    // A triangle, tip at the bottom left; a pixel is inside when its centre is.
    const QPoint triangle[] = {{0, 0}, {6, 0}, {0, 6}};
    EXPECT_EQ(picture(Region::polygon(triangle), 6, 6),
              "#####.\n"
              "####..\n"
              "###...\n"
              "##....\n"
              "#.....\n"
              "......\n");
    // A square traced twice over its middle strip: the doubly covered part
    // is outside under even-odd.
    const QPoint bow[] = {{0, 0}, {4, 0}, {4, 4}, {1, 4}, {1, 1}, {3, 1}, {3, 3}, {0, 3}};
    const Region twice = Region::polygon(bow);
    EXPECT_TRUE(twice.contains(0, 0));
    EXPECT_FALSE(twice.contains(2, 2)) << "a pixel enclosed twice is outside";
    expectBanded(twice);
}

TEST(Region, UnionMergesBandsAndKeepsTheInvariant)
{
    const Region a = Region::rect(0, 0, 4, 2);
    const Region b = Region::rect(0, 2, 4, 5);
    const Region ab = a.united(b);
    ASSERT_EQ(ab.rects().size(), 1u) << "equal touching bands merge";
    EXPECT_EQ(ab.rects()[0], (RegionRect{0, 0, 4, 5}));

    // Touching spans in one band join; separate ones stay apart.
    const Region joined = Region::rect(0, 0, 3, 1).united(Region::rect(3, 0, 5, 1));
    EXPECT_EQ(joined, Region::rect(0, 0, 5, 1));
    const Region apart = Region::rect(0, 0, 2, 3).united(Region::rect(3, 1, 5, 2));
    EXPECT_EQ(apart.rects(), (std::vector<RegionRect>{{0, 0, 2, 1}, {0, 1, 2, 2}, {3, 1, 5, 2}, {0, 2, 2, 3}}));
    expectBanded(apart);

    // Union with an empty region and with itself changes nothing.
    EXPECT_EQ(apart.united(Region()), apart);
    EXPECT_EQ(apart.united(apart), apart);
}

TEST(Region, RgnDataRoundTrip)
{
    const QPoint tri[] = {{40, 20}, {60, 20}, {40, 0}};
    const Region r = Region::roundRect(0, 20, 345, 150, 20, 20).united(Region::polygon(tri));
    const QByteArray data = r.toRgnData();
    ASSERT_EQ(data.size(), 32 + 16 * qsizetype(r.rects().size()));
    const auto* p = reinterpret_cast<const uchar*>(data.constData());
    EXPECT_EQ(qFromLittleEndian<quint32>(p), 32u);
    EXPECT_EQ(qFromLittleEndian<quint32>(p + 4), 1u);
    EXPECT_EQ(qFromLittleEndian<quint32>(p + 12), 16u * r.rects().size());
    EXPECT_EQ(qFromLittleEndian<qint32>(p + 16), 0);   // bounds: left
    EXPECT_EQ(qFromLittleEndian<qint32>(p + 20), 1);   // top: the tip row's centre is outside
    EXPECT_EQ(qFromLittleEndian<qint32>(p + 24), 345); // right, exclusive
    const auto back = Region::fromRgnData(data);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, r);
    EXPECT_EQ(back->toQRegion().rectCount(), int(r.rects().size()));
}

// Region data may hold rectangles as wide and as tall as 32-bit coordinates
// reach; their bounds are written exactly, not through a width that
// overflows (found by the fuzzer).
TEST(Region, RgnDataBoundsSpanTheWholeCoordinateRange)
{
    constexpr int lo = std::numeric_limits<int>::min();
    constexpr int hi = std::numeric_limits<int>::max();
    const std::vector<RegionRect> rects = {{lo, lo, hi, lo + 1}, {0, hi - 1, 1, hi}};
    const auto r = Region::fromRgnData(rgnData(32, 1, 2, 32, rects));
    ASSERT_TRUE(r.has_value());
    const QByteArray data = r->toRgnData();
    const auto* p = reinterpret_cast<const uchar*>(data.constData());
    EXPECT_EQ(qFromLittleEndian<qint32>(p + 16), lo);
    EXPECT_EQ(qFromLittleEndian<qint32>(p + 20), lo);
    EXPECT_EQ(qFromLittleEndian<qint32>(p + 24), hi);
    EXPECT_EQ(qFromLittleEndian<qint32>(p + 28), hi);
    const auto back = Region::fromRgnData(data);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, *r);
}

// Rectangles in any order, touching or overlapping, give their union: the
// banded rectangles written out, and pixel by pixel exactly the pixels of
// the rectangles given.
TEST(Region, RgnDataOfAnyRectanglesIsTheirUnion)
{
    using Rects = std::vector<RegionRect>;
    struct Case {
        const char* name;
        Rects rects;
        Rects expected;
    } cases[] = {
        {"bands out of order", {{1, 2, 3, 4}, {0, 0, 4, 2}}, {{0, 0, 4, 2}, {1, 2, 3, 4}}},
        {"overlapping in a band", {{0, 0, 4, 2}, {3, 0, 6, 2}}, {{0, 0, 6, 2}}},
        {"touching in a band", {{0, 0, 3, 2}, {3, 0, 6, 2}}, {{0, 0, 6, 2}}},
        {"band heights differ", {{0, 0, 2, 2}, {3, 0, 6, 3}}, {{0, 0, 2, 2}, {3, 0, 6, 2}, {3, 2, 6, 3}}},
        {"one inside another", {{0, 0, 10, 10}, {2, 2, 4, 4}}, {{0, 0, 10, 10}}},
        {"crossing", {{0, 4, 10, 6}, {4, 0, 6, 10}}, {{4, 0, 6, 4}, {0, 4, 10, 6}, {4, 6, 6, 10}}},
        {"inverted and empty ones cover nothing", {{4, 0, 0, 2}, {1, 1, 1, 5}, {0, 0, 2, 2}}, {{0, 0, 2, 2}}},
        {"no rectangles", {}, {}},
    };
    for (const Case& c : cases) {
        const auto r = Region::fromRgnData(rgnData(32, 1, quint32(c.rects.size()), quint32(16 * c.rects.size()), c.rects));
        ASSERT_TRUE(r.has_value()) << c.name;
        EXPECT_EQ(r->rects(), c.expected) << c.name;
        for (int y = -1; y <= 11; ++y) {
            for (int x = -1; x <= 11; ++x) {
                bool inSome = false;
                for (const RegionRect& rc : c.rects)
                    inSome = inSome || (x >= rc.left && x < rc.right && y >= rc.top && y < rc.bottom);
                EXPECT_EQ(r->contains(x, y), inSome) << c.name << " at " << x << "," << y;
            }
        }
    }
}

TEST(Region, InvalidRgnDataGivesNoRegion)
{
    const std::vector<RegionRect> two = {{0, 0, 4, 2}, {1, 2, 3, 4}};
    struct Case {
        const char* name;
        QByteArray data;
    } cases[] = {
        {"empty", QByteArray()},
        {"shorter than the header", rgnData(32, 1, 0, 0, {}).left(31)},
        {"wrong dwSize", rgnData(40, 1, 2, 32, two)},
        {"wrong iType", rgnData(32, 2, 2, 32, two)},
        {"count beyond the bytes", rgnData(32, 1, 3, 48, two)},
        {"huge count", rgnData(32, 1, 0xFFFFFFFFu, 0xFFFFFFF0u, two)},
        {"size smaller than the count", rgnData(32, 1, 2, 16, two)},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(Region::fromRgnData(c.data).has_value()) << c.name;

    // Valid data with spare bytes after it, and equal bands written apart.
    const auto ok = Region::fromRgnData(rgnData(32, 1, 2, 32, {{0, 0, 4, 2}, {0, 2, 4, 3}}, 4));
    ASSERT_TRUE(ok.has_value());
    EXPECT_EQ(*ok, Region::rect(0, 0, 4, 3));
}
