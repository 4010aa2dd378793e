#pragma once
// A window outline or any other set of pixels, as y-x banded rectangles.
//
// Invariant (every Region keeps it; every operation restores it):
//   - rectangles are sorted by top, then by left;
//   - the rectangles of one band share top and bottom;
//   - within a band rectangles neither overlap nor touch (a gap of at least
//     one pixel between right of one and left of the next);
//   - two bands that touch vertically never have the same list of left and
//     right edges (such bands are merged into one);
//   - no rectangle is empty.
// Coordinates are pixels; right and bottom are exclusive. This is the layout
// of region data (RGNDATA) as window systems store it, so the rectangles can
// be written out and read back unchanged.

#include <QByteArray>
#include <QByteArrayView>
#include <QRect>
#include <QRegion>

#include <optional>
#include <span>
#include <vector>

namespace platform {

struct RegionRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const RegionRect&, const RegionRect&) = default;
};

// One pixel row of a region: sorted, non-touching [left, right) spans.
struct Span {
    int left;
    int right;
    friend bool operator==(const Span&, const Span&) = default;
};

class Region {
public:
    Region() = default; // empty

    // CreateRectRgn: the rectangle, corners given in any order.
    static Region rect(int left, int top, int right, int bottom);

    // CreateRoundRectRgn: the pixels from (left, top) to (right, bottom)
    // without the right column and bottom row, that is [left, right) x
    // [top, bottom), each corner cut by a quarter ellipse of width ew and
    // height eh.
    static Region roundRect(int left, int top, int right, int bottom, int ew, int eh);

    // CreatePolygonRgn with the even-odd (ALTERNATE) rule: a pixel is inside
    // when its centre is.
    static Region polygon(std::span<const QPoint> points);

    // ExtCreateRegion without a transform: the union of the data's
    // rectangles, in any order, overlapping or not; empty and inverted ones
    // cover nothing. Nothing when the data is not valid: a header other than
    // size 32 and type 1, or too few bytes for the count.
    static std::optional<Region> fromRgnData(QByteArrayView data);

    // Builds a region from pixel rows: rows[i] are the spans of row top + i.
    static Region fromRows(int top, const std::vector<std::vector<Span>>& rows);

    // CombineRgn with RGN_OR.
    Region united(const Region& other) const;

    // The region data (RGNDATA) of this region: 32-byte header and rectangles.
    QByteArray toRgnData() const;

    bool contains(int x, int y) const;
    bool isEmpty() const { return m_rects.empty(); }
    QRect boundingRect() const;
    const std::vector<RegionRect>& rects() const { return m_rects; }
    int bandCount() const;
    Region translated(int dx, int dy) const;
    QRegion toQRegion() const;

    friend bool operator==(const Region&, const Region&) = default;

private:
    std::vector<RegionRect> m_rects;
};

} // namespace platform
