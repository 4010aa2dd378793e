#include "Silhouettes.h"

#include "shape/ShapeData.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

namespace art {

namespace {

// Monotone cubic interpolation through knots (y, x), sorted by y.
class Curve {
public:
    explicit Curve(std::vector<std::pair<double, double>> knots) : m_k(std::move(knots))
    {
        const std::size_t n = m_k.size();
        m_m.assign(n, 0.0);
        std::vector<double> d(n > 1 ? n - 1 : 0);
        for (std::size_t i = 0; i + 1 < n; ++i)
            d[i] = (m_k[i + 1].second - m_k[i].second) / (m_k[i + 1].first - m_k[i].first);
        for (std::size_t i = 0; i < n; ++i) {
            if (i == 0)
                m_m[i] = d.empty() ? 0 : d[0];
            else if (i + 1 == n)
                m_m[i] = d[i - 1];
            else if (d[i - 1] * d[i] <= 0)
                m_m[i] = 0;
            else {
                const double h0 = m_k[i].first - m_k[i - 1].first;
                const double h1 = m_k[i + 1].first - m_k[i].first;
                const double w1 = 2 * h1 + h0;
                const double w2 = h1 + 2 * h0;
                m_m[i] = (w1 + w2) / (w1 / d[i - 1] + w2 / d[i]);
            }
        }
    }

    double operator()(double y) const
    {
        if (y <= m_k.front().first)
            return m_k.front().second;
        if (y >= m_k.back().first)
            return m_k.back().second;
        std::size_t i = 0;
        while (y > m_k[i + 1].first)
            ++i;
        const double h = m_k[i + 1].first - m_k[i].first;
        const double t = (y - m_k[i].first) / h;
        const double t2 = t * t;
        const double t3 = t2 * t;
        return (2 * t3 - 3 * t2 + 1) * m_k[i].second + (t3 - 2 * t2 + t) * h * m_m[i]
            + (-2 * t3 + 3 * t2) * m_k[i + 1].second + (t3 - t2) * h * m_m[i + 1];
    }

private:
    std::vector<std::pair<double, double>> m_k;
    std::vector<double> m_m;
};

void addRun(std::vector<Run>& runs, Run r)
{
    if (r.first < r.second)
        runs.push_back(r);
}

// Sorts and merges overlapping or touching runs.
std::vector<Run> unite(std::vector<Run> runs)
{
    std::sort(runs.begin(), runs.end());
    std::vector<Run> out;
    for (const Run& r : runs) {
        if (!out.empty() && r.first <= out.back().second)
            out.back().second = std::max(out.back().second, r.second);
        else
            out.push_back(r);
    }
    return out;
}

} // namespace

Mask maskFromRows(const RowRuns& rows, int width)
{
    Mask mask(width, static_cast<int>(rows.size()));
    for (int y = 0; y < static_cast<int>(rows.size()); ++y)
        for (const Run& r : rows[static_cast<std::size_t>(y)])
            mask.fillRun(y, r.first, r.second);
    return mask;
}

// --- main window ------------------------------------------------------------------
//
// An oval name plate rising above a brushed-metal console: broad shoulders
// carrying the top buttons, a waisted body for the search and answer boxes,
// and two splayed feet.

namespace {

int roundi(double v)
{
    return static_cast<int>(std::lround(v));
}

// The name plate: a superellipse, a little narrower on the right.
constexpr double kPlateCx = 391.0;
constexpr double kPlateTop = 4.0;
constexpr double kPlateB = 70.0;
constexpr double kPlateP = 3.6;
constexpr double kPlateAL = 141.0;
constexpr double kPlateAR = 140.0;

// The console's sides, as x by y at the pixel centres of their rows.
const std::vector<std::pair<double, double>> kMainLeft = {
    {52, 30}, {53, 22}, {55, 16}, {58, 10.5}, {61, 7.3}, {65, 5}, {70, 3.5}, {75, 3}, {83, 3.7}, {95, 6.2},
    {112, 10.6}, {128, 18}, {146, 31}, {162, 45}, {175, 51.5}, {185, 46.5}, {195.5, 35.6},
    {220, 25}, {250, 12}, {280, 6}, {305, 3.3}, {330, 5.5}, {360, 10}, {390, 17}, {410, 25}, {419, 34}, {424, 46}};

// The right side, as the distance from x = 780: the same curves as the
// left, but not in step with it.
const std::vector<std::pair<double, double>> kMainRight = {
    {52, 29.5}, {53, 21.5}, {55, 15.5}, {58, 10.8}, {64, 7.6}, {73, 5}, {86, 3.5}, {97, 3}, {104, 3.4},
    {112, 5.2}, {122, 9.5}, {137, 18}, {153, 31}, {167, 44}, {178, 50.3}, {187, 45}, {195.5, 34.2},
    {222, 27}, {264, 15}, {310, 7}, {340, 4.8}, {362, 4.2}, {385, 7}, {403, 14}, {414, 23}, {420, 33}, {424, 44}};

const std::vector<std::pair<double, double>> kFootOuter = {{425, 40}, {440, 33}, {452, 27}, {456, 26}};
const std::vector<std::pair<double, double>> kFootInner = {{425, 84}, {440, 68.5}, {452, 56.4}, {456, 53}};
const std::vector<std::pair<double, double>> kRightFootInner = {{425, 700.5}, {440, 715.5}, {452, 725.6}, {456, 729}};
const std::vector<std::pair<double, double>> kRightFootOuter = {{425, 742.5}, {440, 749.5}, {452, 754.8}, {456, 756}};

} // namespace

Mask mainOutline()
{
    const int width = 780;
    const int height = 520;
    RowRuns rows(height);

    // Name plate.
    const double cy = kPlateTop + kPlateB;
    for (int y = 0; y < height; ++y) {
        const double t = std::abs(y + 0.5 - cy) / kPlateB;
        if (t >= 1)
            continue;
        const double g = std::pow(1 - std::pow(t, kPlateP), 1 / kPlateP);
        const int left = static_cast<int>(std::ceil(kPlateCx - kPlateAL * g - 0.5));
        const int right = static_cast<int>(std::floor(kPlateCx + kPlateAR * g - 0.5)) + 1;
        addRun(rows[static_cast<std::size_t>(y)], {left, right});
    }
    // The plate's crown, drawn by hand.
    rows[5] = {{322, 460}};
    rows[6] = {{310, 471}};

    // Console body.
    const Curve left(kMainLeft);
    const Curve right(kMainRight);
    for (int y = 52; y < 425; ++y) {
        const double yc = y + 0.5;
        addRun(rows[static_cast<std::size_t>(y)], {roundi(left(yc)), roundi(780 - right(yc))});
    }

    // Feet, their soles drawn by hand.
    const Curve footOuter(kFootOuter), footInner(kFootInner);
    const Curve rightFootInner(kRightFootInner), rightFootOuter(kRightFootOuter);
    for (int y = 425; y < 456; ++y) {
        const double yc = y + 0.5;
        addRun(rows[static_cast<std::size_t>(y)], {roundi(footOuter(yc)), roundi(footInner(yc))});
        addRun(rows[static_cast<std::size_t>(y)], {roundi(rightFootInner(yc)), roundi(rightFootOuter(yc))});
    }
    rows[456] = {{26, 53}, {729, 755}};
    rows[457] = {{30, 52}, {731, 751}};

    for (auto& r : rows)
        r = unite(r);
    return maskFromRows(rows, width);
}

// --- information page -------------------------------------------------------------
//
// A framed panel with rounded corners. Each corner is listed as the inset of
// its edge, row by row from the outermost row inwards.

Mask informationOutline()
{
    const int width = 960;
    const int height = 680;
    const int left = 29;
    const int right = 924;
    const int top = 38;
    const int bottom = 649;
    static const int topLeft[22] = {20, 17, 15, 13, 12, 11, 10, 9, 8, 7, 6, 5, 5, 4, 4, 3, 3, 2, 2, 1, 1, 1};
    static const int topRight[22] = {21, 17, 14, 12, 11, 10, 9, 8, 7, 7, 6, 6, 5, 5, 4, 4, 3, 3, 2, 1, 1, 1};
    static const int bottomLeft[22] = {20, 17, 15, 13, 12, 11, 10, 9, 8, 7, 6, 5, 5, 4, 4, 3, 3, 2, 2, 1, 1, 1};
    static const int bottomRight[22] = {20, 17, 14, 12, 11, 10, 9, 8, 7, 7, 6, 6, 5, 5, 4, 4, 3, 3, 2, 1, 1, 1};
    RowRuns rows(height);
    for (int y = top; y < bottom; ++y) {
        int l = left;
        int r = right;
        if (y - top < 22) {
            l += topLeft[y - top];
            r -= topRight[y - top];
        } else if (bottom - 1 - y < 22) {
            l += bottomLeft[bottom - 1 - y];
            r -= bottomRight[bottom - 1 - y];
        }
        rows[static_cast<std::size_t>(y)].push_back({l, r});
    }
    return maskFromRows(rows, width);
}

// --- donation page ----------------------------------------------------------------
//
// A pink awareness ribbon lying on its side: the loop at the top left, one
// tail broadening into a sash across the page (the text sits on it), the
// other hanging down to the bottom.

Ribbon donationRibbon()
{
    // Centre line from the sash's end, along the sash to the crossing, round
    // the loop and back through the crossing down the hanging tail. Each
    // point carries the ribbon's width there.
    struct Knot {
        double x, y, w;
    };
    static const Knot knots[] = {
        {705, 290, 390}, {600, 284, 300}, {490, 274, 220}, {395, 262, 150}, {310, 248, 100},
        {218, 224.5, 74}, {125, 181, 64}, {40, 120, 62}, {50, 55, 60}, {124, 36.5, 58},
        {208, 60, 60}, {270, 118, 64}, {302, 190, 72}, {332, 268, 86}, {394, 345, 94},
        {458, 411, 96}, {522, 468.5, 96}};
    const int n = static_cast<int>(std::size(knots));
    Ribbon r;
    for (int i = 0; i + 1 < n; ++i) {
        const Knot& p0 = knots[std::max(0, i - 1)];
        const Knot& p1 = knots[i];
        const Knot& p2 = knots[i + 1];
        const Knot& p3 = knots[std::min(n - 1, i + 2)];
        const int steps = 48;
        for (int k = 0; k < steps || (i + 2 == n && k == steps); ++k) {
            const double t = static_cast<double>(k) / steps;
            auto cr = [t](double a, double b, double c, double d) {
                return 0.5 * ((2 * b) + (-a + c) * t + (2 * a - 5 * b + 4 * c - d) * t * t
                              + (-a + 3 * b - 3 * c + d) * t * t * t);
            };
            r.centre.push_back({cr(p0.x, p1.x, p2.x, p3.x), cr(p0.y, p1.y, p2.y, p3.y)});
            r.width.push_back(cr(p0.w, p1.w, p2.w, p3.w));
        }
    }
    const std::size_t m = r.centre.size();
    for (std::size_t i = 0; i < m; ++i) {
        const QPointF a = r.centre[i == 0 ? 0 : i - 1];
        const QPointF b = r.centre[i + 1 == m ? m - 1 : i + 1];
        QPointF d = b - a;
        const double len = std::hypot(d.x(), d.y());
        d /= len;
        r.normal.push_back({-d.y(), d.x()});
        r.left.push_back(r.centre[i] + r.normal.back() * (r.width[i] / 2));
        r.right.push_back(r.centre[i] - r.normal.back() * (r.width[i] / 2));
    }
    return r;
}

QPainterPath Ribbon::piece(std::size_t i) const
{
    QPainterPath p;
    p.moveTo(left[i]);
    p.lineTo(left[i + 1]);
    p.lineTo(right[i + 1]);
    p.lineTo(right[i]);
    p.closeSubpath();
    return p;
}

QPainterPath Ribbon::endNotch(bool start, double depth) const
{
    const std::size_t i = start ? 0 : centre.size() - 1;
    const std::size_t j = start ? 1 : centre.size() - 2;
    QPointF inward = centre[j] - centre[i];
    inward /= std::hypot(inward.x(), inward.y());
    QPointF outward = -inward * 40.0;
    QPainterPath p;
    p.moveTo(left[i] + outward);
    p.lineTo(left[i]);
    p.lineTo(centre[i] + inward * depth);
    p.lineTo(right[i]);
    p.lineTo(right[i] + outward);
    p.closeSubpath();
    return p;
}

// The ribbon's outline is drawn 448 rows high and stretched to its 497 rows
// by repeating 49 evenly spread rows: the satin reads a little taller, and
// the outline keeps to few bands.
constexpr int kRibbonTop = 7;
constexpr int kRibbonRows = 497;
constexpr int kRibbonDrawnRows = 448;

namespace {

// The first run of row y: [left, right).
std::pair<int, int> firstRun(const Mask& m, int y)
{
    int x = 0;
    while (x < m.width && !m.at(x, y))
        ++x;
    int e = x;
    while (e < m.width && m.at(e, y))
        ++e;
    return {x, e};
}

// The last run's right edge (exclusive) of row y.
int lastRight(const Mask& m, int y)
{
    int x = m.width;
    while (x > 0 && !m.at(x - 1, y))
        --x;
    return x;
}

// Room on the ribbon for the page's controls that lie near its edges: a tag
// on the hanging tail, left of it, for "Please Donate!" and the two links,
// and a wider sash end for the close button. Each row keeps its number of
// runs, and two neighbouring rows stay alike exactly where they were alike
// before (offsets change only between rows that already differed), so the
// region keeps its rectangles, bands and bounding box.
void widenForControls(Mask& m)
{
    // The tag: the tail's left edge moved left by these many pixels.
    struct Shift {
        int y;
        int by;
    };
    std::vector<Shift> tag = {{339, 18}, {340, 36}, {341, 54}, {342, 72}, {343, 90}};
    for (int y = 344; y <= 428; ++y)
        tag.push_back({y, 105});
    for (Shift s : {Shift{429, 88}, Shift{430, 70}, Shift{431, 52}, Shift{432, 35}, Shift{433, 17}})
        tag.push_back(s);
    for (const Shift& s : tag) {
        const auto [left, right] = firstRun(m, s.y);
        m.fillRun(s.y, left - s.by, right);
    }
    // The sash's end: its right edge moved right by these many pixels.
    std::vector<Shift> sash = {{320, 6}, {321, 12}, {322, 17}};
    for (int y = 323; y <= 346; ++y)
        sash.push_back({y, 22});
    for (Shift s : {Shift{347, 17}, Shift{348, 17}, Shift{349, 12}, Shift{350, 6}})
        sash.push_back(s);
    for (const Shift& s : sash) {
        const int right = lastRight(m, s.y);
        m.fillRun(s.y, right - 1, right + s.by);
    }
}

} // namespace

Mask donationOutline()
{
    const double tailNotch = 60;
    const double sashNotch = 19;
    const int width = 720;
    const int height = 514;
    const Ribbon r = donationRibbon();
    const double k = static_cast<double>(kRibbonDrawnRows) / kRibbonRows;
    QImage img(width, height, QImage::Format_ARGB32);
    img.fill(0);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.translate(0, kRibbonTop);
        p.scale(1, k);
        p.translate(0, -kRibbonTop);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        for (std::size_t i = 0; i + 1 < r.centre.size(); ++i)
            p.drawPath(r.piece(i));
        p.setBrush(Qt::transparent);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawPath(r.endNotch(true, sashNotch));
        p.drawPath(r.endNotch(false, tailNotch));
    }
    Mask drawn(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            drawn.set(x, y, qAlpha(img.pixel(x, y)) > 127);

    Mask mask(width, height);
    int source = kRibbonTop;
    int repeat = 0;
    for (int y = kRibbonTop; y < kRibbonTop + kRibbonRows; ++y) {
        const int next = kRibbonTop + static_cast<int>(std::floor((repeat + 0.4) * kRibbonRows / (kRibbonRows - kRibbonDrawnRows)));
        if (y == next && repeat < kRibbonRows - kRibbonDrawnRows) {
            ++repeat;  // this row repeats the one above
        } else if (y > kRibbonTop) {
            ++source;
        }
        for (int x = 0; x < width; ++x)
            mask.set(x, y, drawn.at(x, source));
    }

    // The loop's tip, and a row in the middle, set to the pixel.
    mask.clearRow(7);
    mask.fillRun(7, 113, 114);
    mask.fillRun(7, 116, 123);
    mask.clearRow(8);
    mask.fillRun(8, 104, 132);
    mask.clearRow(231);
    mask.fillRun(231, 148, 695);
    // The hanging tail's lowest corner.
    mask.clearRow(503);
    mask.fillRun(503, 485, 490);

    widenForControls(mask);
    return mask;
}

// --- statistics -------------------------------------------------------------------

void printOutlineStats(const char* name, const Mask& mask)
{
    const shape::Rects rects = shape::bandsFromMask(mask.width, mask.height, mask.cells);
    const shape::Rect box = shape::boundingBox(rects);
    const std::size_t bands = shape::countBands(rects);
    std::size_t maxRuns = 0;
    std::size_t oneRun = 0, twoRun = 0;
    for (std::size_t i = 0; i < rects.size();) {
        std::size_t j = i;
        while (j < rects.size() && rects[j].top == rects[i].top)
            ++j;
        maxRuns = std::max(maxRuns, j - i);
        if (j - i == 1)
            ++oneRun;
        if (j - i == 2)
            ++twoRun;
        i = j;
    }
    const std::size_t n = 32 + 16 * rects.size();
    std::printf("%s: rects %zu bands %zu (one-run %zu, two-run %zu) N %zu width %d box (%d,%d,%d,%d) max runs %zu\n",
                name, rects.size(), bands, oneRun, twoRun, n, shape::carrierWidth(n), box.left, box.top,
                box.right, box.bottom, maxRuns);
}

} // namespace art
