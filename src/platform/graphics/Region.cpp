/*
 * Builds pixel regions as y-sorted lists of banded rectangles, combines them, and converts them to
 * and from little-endian region data and QRegion. The shape builders roundRect and polygon turn
 * each pixel row into a list of spans and hand the rows to fromRows, which normalises each row and
 * passes it through appendBand. appendBand fuses a new band into the one above when they touch and
 * have equal spans, and united and fromRgnData end in the same step. bandsOf recovers bands from
 * the flat list by grouping runs of equal top; united, fromRgnData and bandCount read bands
 * through it.
 */
#include "platform/graphics/Region.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace platform {

namespace {

// Appends one band [top, bottom) with the given spans, merging it into the
// previous band when that touches it and has the same spans.
void appendBand(std::vector<RegionRect>& rects, int top, int bottom, const std::vector<Span>& spans)
{
    // An empty row adds nothing. This leaves a vertical gap, so the next band's top differs from
    // prevBottom and that band starts afresh instead of merging across the gap.
    if (spans.empty() || top >= bottom)
        return;
    if (!rects.empty()) {
        const int prevBottom = rects.back().bottom;
        const int prevTop = rects.back().top;
        // Merging happens only when the bands touch. For example, a band [3,4) with spans {2,5}
        // followed by [4,5) with {2,5} becomes one band [3,5).
        if (prevBottom == top) {
            // The previous band's rectangles are the trailing run with prevTop.
            std::size_t first = rects.size();
            // Bands are contiguous runs at the end of the list, so walking back over equal tops
            // finds where the last band starts.
            while (first > 0 && rects[first - 1].top == prevTop)
                --first;
            const std::size_t count = rects.size() - first;
            bool same = count == spans.size();
            for (std::size_t i = 0; same && i < count; ++i)
                same = rects[first + i].left == spans[i].left && rects[first + i].right == spans[i].right;
            if (same) {
                for (std::size_t i = first; i < rects.size(); ++i)
                    rects[i].bottom = bottom;
                return;
            }
        }
    }
    // Otherwise each span becomes one rectangle of the new band, in the order the spans were
    // given.
    for (const Span& s : spans)
        rects.push_back({s.left, top, s.right, bottom});
}

// Normalises spans: sorted, merged where they overlap or touch, empty ones dropped.
std::vector<Span> normalised(std::vector<Span> spans)
{
    // Example: {5,8},{1,3},{6,6},{3,4} sorts to {1,3},{3,4},{5,8},{6,6}. The empty {6,6} is
    // dropped, and the touching {1,3} and {3,4} merge, which gives {1,4},{5,8}.
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.left < b.left; });
    std::vector<Span> out;
    for (const Span& s : spans) {
        if (s.left >= s.right)
            continue;
        // Using <= also merges spans that only touch, so the result keeps at least one free pixel
        // between spans.
        if (!out.empty() && s.left <= out.back().right)
            out.back().right = std::max(out.back().right, s.right);
        else
            out.push_back(s);
    }
    return out;
}

// The spans of the band of `rects` that covers row band [top, ...) starting at index i.
struct BandView {
    int top;
    int bottom;
    // begin and end form a half-open index range into the rectangle vector the band was read from.
    std::size_t begin;
    std::size_t end;
};

// Groups consecutive rectangles with equal top into one band, taking the bottom from the band's
// first rectangle. An empty vector gives no bands.
std::vector<BandView> bandsOf(const std::vector<RegionRect>& rects)
{
    std::vector<BandView> bands;
    std::size_t i = 0;
    while (i < rects.size()) {
        std::size_t j = i;
        while (j < rects.size() && rects[j].top == rects[i].top)
            ++j;
        bands.push_back({rects[i].top, rects[i].bottom, i, j});
        i = j;
    }
    return bands;
}

} // namespace

Region Region::rect(int left, int top, int right, int bottom)
{
    // Corners may come in any order: rect(5,7,1,2) gives {1,2,5,7}.
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    Region r;
    // A zero width or height gives the empty region, so no empty rectangle is stored.
    if (left < right && top < bottom)
        r.m_rects.push_back({left, top, right, bottom});
    return r;
}

Region Region::fromRows(int top, const std::vector<std::vector<Span>>& rows)
{
    Region r;
    // Row i is the one-pixel band [top+i, top+i+1). Equal neighbouring rows fuse, so three rows of
    // {0,10} end as the single rectangle {0,top,10,top+3}.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int y = top + static_cast<int>(i);
        appendBand(r.m_rects, y, y + 1, normalised(rows[i]));
    }
    return r;
}

Region Region::roundRect(int left, int top, int right, int bottom, int ew, int eh)
{
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    // The area covered: the pixels from left to right and top to bottom,
    // without the right column and the bottom row, so x in [left, right)
    // and y in [top, bottom).
    const int r = right;
    const int b = bottom;
    // A rectangle that is empty after the swaps covers nothing.
    if (r <= left || b <= top)
        return {};
    // The ellipse is made non-negative and no larger than the rectangle. With ew or eh under 2,
    // the result is the plain rectangle.
    ew = std::clamp(std::abs(ew), 0, r - left);
    eh = std::clamp(std::abs(eh), 0, b - top);
    if (ew < 2 || eh < 2)
        return rect(left, top, r, b);

    // a and bb are the ellipse's half-width and half-height. Only the top and bottom bb rows fall
    // in a corner zone; the rows between span the full width.
    const double a = ew / 2.0;
    const double bb = eh / 2.0;
    std::vector<std::vector<Span>> rows(static_cast<std::size_t>(b - top));
    for (int y = top; y < b; ++y) {
        // Distance of the row's centre into the corner zone, measured from
        // the ellipse's centre line.
        const double yc = y + 0.5;
        double dy = 0;
        if (yc < top + bb)
            dy = top + bb - yc;
        else if (yc > b - bb)
            dy = yc - (b - bb);
        int inset = 0;
        if (dy > 0) {
            const double t = std::min(1.0, dy / bb);
            // dx is how far the ellipse's edge lies in from the side at that height. Example with
            // ew = eh = 4 (a = bb = 2), top 0: row 0 has yc 0.5, dy 1.5, t 0.75 and dx ≈ 0.68, so
            // inset = ceil(0.18) = 1. Row 1 has dy 0.5 and dx ≈ 0.06, so the inset is 0.
            const double dx = a * (1.0 - std::sqrt(std::max(0.0, 1.0 - t * t)));
            // Pixels whose centre lies inside the ellipse.
            inset = std::max(0, static_cast<int>(std::ceil(dx - 0.5)));
        }
        // In a very narrow rectangle both insets can meet, and that row then stays empty.
        if (left + inset < r - inset)
            rows[static_cast<std::size_t>(y - top)].push_back({left + inset, r - inset});
    }
    return fromRows(top, rows);
}

Region Region::polygon(std::span<const QPoint> points)
{
    // Fewer than three points enclose nothing.
    if (points.size() < 3)
        return {};
    int minY = std::numeric_limits<int>::max();
    int maxY = std::numeric_limits<int>::min();
    for (const QPoint& p : points) {
        minY = std::min(minY, p.y());
        maxY = std::max(maxY, p.y());
    }
    // There is one row per pixel row from minY up to, but not including, maxY, since rows are
    // sampled at their centres y + 0.5.
    std::vector<std::vector<Span>> rows(static_cast<std::size_t>(maxY - minY));
    std::vector<double> xs;
    for (int y = minY; y < maxY; ++y) {
        const double yc = y + 0.5;
        xs.clear();
        // The modulo adds the closing edge from the last point back to the first.
        for (std::size_t i = 0; i < points.size(); ++i) {
            const QPoint& p = points[i];
            const QPoint& q = points[(i + 1) % points.size()];
            // A horizontal edge never crosses a row centre.
            if (p.y() == q.y())
                continue;
            const double y0 = std::min(p.y(), q.y());
            const double y1 = std::max(p.y(), q.y());
            if (yc < y0 || yc >= y1)
                continue;
            // The crossing's x is found by linear interpolation along the edge at height yc.
            xs.push_back(p.x() + (yc - p.y()) * double(q.x() - p.x()) / double(q.y() - p.y()));
        }
        std::sort(xs.begin(), xs.end());
        auto& row = rows[static_cast<std::size_t>(y - minY)];
        // Sorted crossings are taken in pairs, each pair bounding an inside stretch under the
        // even-odd rule; an odd crossing left over is ignored. Example: crossings 2.0 and 6.0 give
        // from = ceil(1.5) = 2 and to = ceil(5.5) = 6, so the pixels are 2 to 5, whose centres 2.5
        // to 5.5 lie in [2,6).
        for (std::size_t i = 0; i + 1 < xs.size(); i += 2) {
            // Pixels whose centre x + 0.5 lies in [xa, xb).
            const int from = static_cast<int>(std::ceil(xs[i] - 0.5));
            const int to = static_cast<int>(std::ceil(xs[i + 1] - 0.5));
            if (from < to)
                row.push_back({from, to});
        }
    }
    return fromRows(minY, rows);
}

std::optional<Region> Region::fromRgnData(QByteArrayView data)
{
    // The header is 32 bytes. Its size, type, count and byte-size fields sit at offsets 0, 4, 8
    // and 12, and the bounds at 16 to 31 are not read.
    constexpr qsizetype kHeader = 32;
    if (data.size() < kHeader)
        return std::nullopt;
    const auto* p = reinterpret_cast<const uchar*>(data.data());
    const quint32 dwSize = qFromLittleEndian<quint32>(p);
    const quint32 iType = qFromLittleEndian<quint32>(p + 4);
    const quint32 nCount = qFromLittleEndian<quint32>(p + 8);
    const quint32 nRgnSize = qFromLittleEndian<quint32>(p + 12);
    if (dwSize != kHeader || iType != 1)
        return std::nullopt;
    // This is computed in 64 bits, so a huge count cannot wrap around and pass the length check.
    const quint64 needed = quint64(kHeader) + quint64(nCount) * 16;
    if (needed > quint64(data.size()))
        return std::nullopt;
    // A byte size of 0 is accepted; any other value must cover all the rectangles.
    if (nRgnSize != 0 && quint64(nRgnSize) < quint64(nCount) * 16)
        return std::nullopt;

    // Rectangles that are empty or inverted cover nothing.
    std::vector<RegionRect> rects;
    rects.reserve(nCount);
    bool banded = true;
    for (quint32 i = 0; i < nCount; ++i) {
        // Rectangles follow the header at 16 bytes each, as signed little-endian left, top, right
        // and bottom.
        const uchar* q = p + kHeader + qsizetype(i) * 16;
        RegionRect rc{qFromLittleEndian<qint32>(q), qFromLittleEndian<qint32>(q + 4),
                      qFromLittleEndian<qint32>(q + 8), qFromLittleEndian<qint32>(q + 12)};
        if (rc.left >= rc.right || rc.top >= rc.bottom)
            continue;
        // The data counts as banded while each rectangle either continues the previous band, with
        // the same bottom and starting after a gap, or starts a new band at or below the previous
        // bottom. The first breach sends every rectangle through the union path.
        if (banded && !rects.empty()) {
            const RegionRect& prev = rects.back();
            const bool sameBand = rc.top == prev.top;
            if ((sameBand && (rc.bottom != prev.bottom || rc.left <= prev.right)) ||
                (!sameBand && rc.top < prev.bottom))
                banded = false;
        }
        rects.push_back(rc);
    }
    if (!banded) {
        // Any rectangles stand for their union: unite them pairwise, so that
        // each rectangle takes part in about log2(n) unions.
        std::vector<Region> parts;
        parts.reserve(rects.size());
        for (const RegionRect& rc : rects)
            parts.push_back(Region::rect(rc.left, rc.top, rc.right, rc.bottom));
        // Each round halves the list, so 5 parts become 3, then 2, then 1. The loop runs only when
        // banded is false, which takes at least two kept rectangles, so parts is never empty here.
        while (parts.size() > 1) {
            std::vector<Region> next;
            next.reserve((parts.size() + 1) / 2);
            for (std::size_t i = 0; i + 1 < parts.size(); i += 2)
                next.push_back(parts[i].united(parts[i + 1]));
            // With an odd count, the last part is carried into the next round unchanged.
            if (parts.size() % 2)
                next.push_back(std::move(parts.back()));
            parts = std::move(next);
        }
        return parts.front();
    }
    // Data written by others may leave equal neighbouring bands unmerged;
    // rebuild the bands so that the invariant holds.
    Region merged;
    // When every rectangle is skipped, or the count is 0, no bands are found and the empty region
    // is returned.
    for (const BandView& band : bandsOf(rects)) {
        std::vector<Span> spans;
        for (std::size_t i = band.begin; i < band.end; ++i)
            spans.push_back({rects[i].left, rects[i].right});
        appendBand(merged.m_rects, band.top, band.bottom, spans);
    }
    return merged;
}

Region Region::united(const Region& other) const
{
    // When one side is empty, the other is returned as it is.
    if (other.isEmpty())
        return *this;
    if (isEmpty())
        return other;
    // Walk both band lists together over every y where either changes.
    const std::vector<BandView> a = bandsOf(m_rects);
    const std::vector<BandView> b = bandsOf(other.m_rects);
    // Every band edge of either region splits y into slices, and each input has at most one band
    // over a slice. Example: a band [0,10) and b band [5,15) give ys 0,5,10,15, so the slices are
    // [0,5) from a, [5,10) from both, and [10,15) from b.
    std::vector<int> ys;
    for (const BandView& v : a) {
        ys.push_back(v.top);
        ys.push_back(v.bottom);
    }
    for (const BandView& v : b) {
        ys.push_back(v.top);
        ys.push_back(v.bottom);
    }
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());

    Region out;
    std::size_t ia = 0;
    std::size_t ib = 0;
    std::vector<Span> spans;
    for (std::size_t k = 0; k + 1 < ys.size(); ++k) {
        const int top = ys[k];
        const int bottom = ys[k + 1];
        // Slices rise in y, so each index only moves forward past bands that end at or above the
        // slice top.
        while (ia < a.size() && a[ia].bottom <= top)
            ++ia;
        while (ib < b.size() && b[ib].bottom <= top)
            ++ib;
        spans.clear();
        // A band contributes only if it has started by the slice top; a slice in a gap between
        // bands gets nothing from that input.
        if (ia < a.size() && a[ia].top <= top)
            for (std::size_t i = a[ia].begin; i < a[ia].end; ++i)
                spans.push_back({m_rects[i].left, m_rects[i].right});
        if (ib < b.size() && b[ib].top <= top)
            for (std::size_t i = b[ib].begin; i < b[ib].end; ++i)
                spans.push_back({other.m_rects[i].left, other.m_rects[i].right});
        // normalised merges spans that overlap across the two inputs. appendBand then rejoins
        // neighbouring slices whose spans match, and skips slices with no spans.
        appendBand(out.m_rects, top, bottom, normalised(spans));
    }
    return out;
}

QByteArray Region::toRgnData() const
{
    // The buffer is zero-filled, so the bounds of an empty region stay all zero.
    QByteArray out(32 + qsizetype(m_rects.size()) * 16, '\0');
    auto* p = reinterpret_cast<uchar*>(out.data());
    qToLittleEndian<quint32>(32, p);
    qToLittleEndian<quint32>(1, p + 4);
    qToLittleEndian<quint32>(quint32(m_rects.size()), p + 8);
    // The byte size is that of the rectangles alone, 16 bytes each.
    qToLittleEndian<quint32>(quint32(m_rects.size() * 16), p + 12);
    if (!isEmpty()) {
        // The bounds straight from the rectangles: a QRect cannot hold a
        // width beyond the int range, which region data allows.
        int left = m_rects.front().left;
        int right = m_rects.front().right;
        for (const RegionRect& r : m_rects) {
            left = std::min(left, r.left);
            right = std::max(right, r.right);
        }
        qToLittleEndian<qint32>(left, p + 16);
        // The top comes from the first rectangle and the bottom from the last, since bands are
        // sorted by y.
        qToLittleEndian<qint32>(m_rects.front().top, p + 20);
        qToLittleEndian<qint32>(right, p + 24);
        qToLittleEndian<qint32>(m_rects.back().bottom, p + 28);
    }
    uchar* q = p + 32;
    for (const RegionRect& r : m_rects) {
        qToLittleEndian<qint32>(r.left, q);
        qToLittleEndian<qint32>(r.top, q + 4);
        qToLittleEndian<qint32>(r.right, q + 8);
        qToLittleEndian<qint32>(r.bottom, q + 12);
        q += 16;
    }
    return out;
}

bool Region::contains(int x, int y) const
{
    // First rectangle whose band ends below y.
    auto it = std::partition_point(m_rects.begin(), m_rects.end(),
                                   [y](const RegionRect& r) { return r.bottom <= y; });
    // Only the band holding y is scanned. A y in a gap between bands meets a top above it and
    // returns false. Spans are sorted by left, so an x left of a span lies in a gap.
    for (; it != m_rects.end() && it->top <= y; ++it) {
        if (x < it->left)
            return false;
        if (x < it->right)
            return true;
    }
    return false;
}

QRect Region::boundingRect() const
{
    if (m_rects.empty())
        return {};
    int left = m_rects.front().left;
    int right = m_rects.front().right;
    for (const RegionRect& r : m_rects) {
        left = std::min(left, r.left);
        right = std::max(right, r.right);
    }
    // QRect corners are inclusive, so {0,0,10,5} gives (0,0) to (9,4), a width of 10.
    return QRect(QPoint(left, m_rects.front().top), QPoint(right - 1, m_rects.back().bottom - 1));
}

int Region::bandCount() const
{
    return static_cast<int>(bandsOf(m_rects).size());
}

Region Region::translated(int dx, int dy) const
{
    Region r = *this;
    // The same shift to every edge keeps the band order and the gaps.
    for (RegionRect& rc : r.m_rects) {
        rc.left += dx;
        rc.right += dx;
        rc.top += dy;
        rc.bottom += dy;
    }
    return r;
}

QRegion Region::toQRegion() const
{
    QRegion out;
    std::vector<QRect> rects;
    rects.reserve(m_rects.size());
    for (const RegionRect& r : m_rects)
        rects.emplace_back(r.left, r.top, r.right - r.left, r.bottom - r.top);
    out.setRects(rects.data(), static_cast<int>(rects.size()));
    return out;
}

} // namespace platform
