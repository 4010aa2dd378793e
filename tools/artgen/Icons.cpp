/*
 * Renders the program's small pictures and hands each to Output through drawIcons, the only
 * function outside the anonymous namespace. The message-box strip is built from twelve 16×16
 * cells. Eight are anti-aliased figures flattened onto the green key by onKey, and four are
 * hand-set pixel pictures. The strip is then reduced to an 8-bit palette by toIndexed and written
 * as BMP. Toolbar figures are drawn the same way but kept with their alpha as PNGs. Window and
 * application icons are drawn by tile, which lays a content lambda in 32-unit coordinates over a
 * rounded night-gradient square and scales it to the size asked for.
 */
#include "Icons.h"

#include "Paint.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace art {

namespace {

// The key colour of the message-box strip: opaque pure green.
constexpr QRgb kGreen = 0xFF00FF00;
constexpr QRgb kEdgeGrey = 0xFFC8C8C8;  // what anti-aliased figure edges blend into

using Draw = std::function<void(QPainter&)>;

// Gives every figure lambda the same 16×16 anti-aliased surface, so figures can use fractional
// coordinates.
QImage figure16(const Draw& draw)
{
    QImage img = canvas(16, 16);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    draw(p);
    p.end();
    // Converting to Format_ARGB32 means pixel() returns colours that are not premultiplied, which
    // onKey relies on when it reads alpha and RGB separately.
    return img.convertToFormat(QImage::Format_ARGB32);
}

// A figure on the key colour: covered pixels become the figure blended
// onto light grey, the rest exactly the key.
QImage onKey(const QImage& fig)
{
    QImage out(16, 16, QImage::Format_RGB32);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const QRgb c = fig.pixel(x, y);
            const int a = qAlpha(c);
            // Pixels below alpha 96 of 255, about 38 % coverage, become exactly the key, so faint
            // anti-aliased fringes do not leave greyish halos on the key.
            if (a < 96) {
                out.setPixel(x, y, kGreen);
                continue;
            }
            // For example, alpha 200 gives t ≈ 0.78 as the mix weight between the edge grey and
            // the figure colour; a fully covered pixel (alpha 255) gives t = 1.
            const double t = a / 255.0;
            out.setPixel(x, y, mixRgb(kEdgeGrey, qRgb(qRed(c), qGreen(c), qBlue(c)), t));
        }
    return out;
}

// Round caps and joins keep short strokes at 16 px from ending in hard square corners.
QPen pen(const QColor& c, double w)
{
    return QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Speech-balloon outline shared by the information and question figures: a rounded body joined
// with a tail that points down to the left.
void balloon(QPainter& p)
{
    QPainterPath b;
    b.addRoundedRect(QRectF(0.8, 0.8, 14.4, 11.0), 4.5, 4.5);
    QPainterPath tail;
    tail.moveTo(3.5, 10.5);
    tail.lineTo(2.5, 15.2);
    tail.lineTo(8, 11);
    // Uniting the two paths makes one outline, so the pen does not draw a seam where the tail
    // meets the body.
    b = b.united(tail);
    QLinearGradient g(0, 0, 0, 12);
    g.setColorAt(0, QColor(255, 255, 255));
    g.setColorAt(1, QColor(214, 226, 244));
    p.setPen(pen(QColor(70, 90, 130), 1.0));
    p.setBrush(g);
    p.drawPath(b);
}

// Draws a head and shoulders with the head centred on at, scaled by s; the body curve spans ±4.6·s
// across and ends 8.5·s below the head centre.
void person(QPainter& p, QPointF at, const QColor& shirt, double s)
{
    // The gradient centre sits up and left of the head, so the highlight falls on the upper left.
    QRadialGradient hg(at + QPointF(-0.8 * s, -0.8 * s), 3 * s);
    hg.setColorAt(0, QColor(255, 226, 196));
    hg.setColorAt(1, QColor(214, 160, 120));
    p.setPen(pen(QColor(110, 64, 36), 0.9));
    p.setBrush(hg);
    p.drawEllipse(at, 2.4 * s, 2.4 * s);
    QPainterPath body;
    body.moveTo(at + QPointF(-4.6 * s, 8.5 * s));
    body.cubicTo(at + QPointF(-4.6 * s, 3.2 * s), at + QPointF(4.6 * s, 3.2 * s), at + QPointF(4.6 * s, 8.5 * s));
    // Closing the subpath adds the flat bottom edge between the two shoulder ends.
    body.closeSubpath();
    p.setPen(pen(shirt.darker(170), 0.8));
    p.setBrush(shirt);
    p.drawPath(body);
}

// Draws a key whose ring centre sits at ring, turned by angle degrees. The shaft extends along +x
// from the ring, and two rects below it form the bit.
void key(QPainter& p, QPointF ring, double angle, const QColor& light, const QColor& dark)
{
    // Translate and rotate are bracketed by save/restore, so the second key in the same figure
    // starts from the untransformed painter.
    p.save();
    p.translate(ring);
    p.rotate(angle);
    QLinearGradient g(-3, -3, 3, 3);
    g.setColorAt(0, light);
    g.setColorAt(1, dark);
    p.setPen(pen(dark.darker(160), 0.8));
    p.setBrush(g);
    QPainterPath k;
    k.addEllipse(QPointF(0, 0), 3.0, 3.0);
    k.addRect(QRectF(2.2, -1.0, 9.5, 2.0));
    k.addRect(QRectF(8.0, 0.8, 1.6, 2.4));
    k.addRect(QRectF(10.2, 0.8, 1.5, 2.0));
    QPainterPath hole;
    hole.addEllipse(QPointF(-0.6, 0), 1.1, 1.1);
    // simplified() merges the ring, shaft and teeth into a single outline before the hole is cut,
    // so the pen traces only the outer edge.
    p.drawPath(k.simplified().subtracted(hole));
    p.restore();
}

// Figures for strip cells 1 to 8, in the order iconStrip places them; each lambda draws in 0–16
// coordinates.
const Draw kStripFigures[9] = {
    // 1 error: a red disc with a white cross
    [](QPainter& p) {
        QRadialGradient g(QPointF(6, 5), 10);
        g.setColorAt(0, QColor(255, 130, 110));
        g.setColorAt(0.6, QColor(220, 30, 30));
        g.setColorAt(1, QColor(150, 0, 0));
        p.setPen(pen(QColor(110, 0, 0), 1.0));
        p.setBrush(g);
        p.drawEllipse(QPointF(8, 8), 7.2, 7.2);
        // The white cross is drawn after the disc, so it sits on top of the disc and its outline.
        p.setPen(pen(Qt::white, 2.0));
        p.drawLine(QPointF(5.3, 5.3), QPointF(10.7, 10.7));
        p.drawLine(QPointF(10.7, 5.3), QPointF(5.3, 10.7));
    },
    // 2 warning: a yellow triangle with a black exclamation mark
    [](QPainter& p) {
        QPainterPath t;
        t.moveTo(8, 0.8);
        t.lineTo(15.3, 14.6);
        t.lineTo(0.7, 14.6);
        t.closeSubpath();
        QLinearGradient g(0, 0, 0, 15);
        g.setColorAt(0, QColor(255, 240, 120));
        g.setColorAt(1, QColor(240, 180, 0));
        p.setPen(pen(QColor(140, 96, 0), 1.0));
        p.setBrush(g);
        p.drawPath(t);
        // Dropping the pen for the exclamation mark keeps its bars sharp solid blocks.
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawRect(QRectF(7, 5, 2, 5.5));
        p.drawRect(QRectF(7, 11.5, 2, 2));
    },
    // 3 information: a speech balloon with a blue i
    [](QPainter& p) {
        balloon(p);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(20, 70, 200));
        p.drawEllipse(QPointF(8, 3.6), 1.3, 1.3);
        p.drawRect(QRectF(7, 5.6, 2, 4.6));
        p.drawRect(QRectF(6, 5.6, 2, 1));
        p.drawRect(QRectF(6, 9.4, 4, 1));
    },
    // 4 question: a speech balloon with a blue question mark
    [](QPainter& p) {
        balloon(p);
        p.setPen(pen(QColor(20, 70, 200), 1.7));
        p.setBrush(Qt::NoBrush);
        QPainterPath q;
        q.moveTo(5.6, 4.6);
        q.cubicTo(5.6, 1.8, 10.6, 1.8, 10.4, 4.6);
        q.cubicTo(10.3, 6.3, 8, 6.2, 8, 8.0);
        p.drawPath(q);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(20, 70, 200));
        p.drawRect(QRectF(7, 9, 2, 1.8));
    },
    // 5 two persons
    [](QPainter& p) {
        person(p, QPointF(11.3, 3.4), QColor(56, 160, 72), 0.95);
        person(p, QPointF(4.7, 6.9), QColor(46, 96, 214), 1.05);
    },
    // 6 a grey key and a gold key
    [](QPainter& p) {
        key(p, QPointF(4, 4), 40, QColor(240, 240, 244), QColor(130, 134, 144));
        key(p, QPointF(4, 11.5), -25, QColor(255, 236, 140), QColor(196, 140, 20));
    },
    // 7 magnifying glass
    [](QPainter& p) {
        p.setPen(pen(QColor(90, 60, 30), 3.0));
        p.drawLine(QPointF(10, 10), QPointF(14.2, 14.2));
        QRadialGradient g(QPointF(5, 5), 7);
        g.setColorAt(0, QColor(255, 255, 255));
        g.setColorAt(1, QColor(170, 210, 250));
        p.setPen(pen(QColor(60, 66, 80), 1.6));
        p.setBrush(g);
        p.drawEllipse(QPointF(6.5, 6.5), 5.0, 5.0);
    },
    // 8 tools: a spanner across a screwdriver, in grey
    [](QPainter& p) {
        p.setPen(pen(QColor(70, 74, 84), 2.4));
        p.drawLine(QPointF(3, 13), QPointF(11.5, 4.5));
        p.setPen(pen(QColor(150, 154, 164), 1.2));
        p.drawLine(QPointF(3, 13), QPointF(11.5, 4.5));
        QPainterPath jaw;
        jaw.addEllipse(QPointF(12, 4), 3.4, 3.4);
        QPainterPath notch;
        notch.addRect(QRectF(12, 0, 5, 3.4));
        QPainterPath head = jaw.subtracted(notch);
        p.setPen(pen(QColor(70, 74, 84), 0.9));
        p.setBrush(QColor(176, 180, 190));
        p.drawPath(head);
        p.setPen(pen(QColor(90, 94, 104), 1.3));
        p.drawLine(QPointF(4, 4), QPointF(11, 11));
        p.setPen(pen(QColor(60, 60, 66), 2.8));
        p.drawLine(QPointF(11, 11), QPointF(14, 14));
    },
    {},
};

// Set pixel by pixel rather than painted, so every pixel has an exact colour and toIndexed can map
// each one to a palette entry without blending.
QImage closeFramed()
{
    // 9: grey cross in a thin beige frame, key colour inside
    QImage img(16, 16, QImage::Format_RGB32);
    img.fill(kGreen);
    const QRgb frame = qRgb(204, 204, 153);
    for (int i = 0; i < 16; ++i) {
        img.setPixel(i, 0, frame);
        img.setPixel(i, 15, frame);
        img.setPixel(0, i, frame);
        img.setPixel(15, i, frame);
    }
    const QRgb grey = qRgb(96, 96, 96);
    const QRgb soft = qRgb(150, 150, 150);
    // The main diagonal runs (4,4)…(11,11) and the anti-diagonal runs (11,4)…(4,11). The soft
    // pixels sit one step right of the first and one step left of the second, which thickens the
    // strokes to two pixels.
    for (int i = 4; i <= 11; ++i) {
        img.setPixel(i, i, grey);
        img.setPixel(15 - i, i, grey);
        if (i < 11) {
            img.setPixel(i + 1, i, soft);
            img.setPixel(14 - i, i, soft);
        }
    }
    return img;
}

// The background runs from fill at row 0 to fillDark at row 15 through the weight y/15. Rows 0 and
// 15 are then overwritten by the rim.
QImage closeSquare(QRgb fill, QRgb fillDark, QRgb rim, QRgb cross)
{
    // 10 and 11: a cross on a square with a rim, key colour in the corners
    QImage img(16, 16, QImage::Format_RGB32);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            img.setPixel(x, y, mixRgb(fill, fillDark, y / 15.0));
    for (int i = 0; i < 16; ++i) {
        img.setPixel(i, 0, rim);
        img.setPixel(i, 15, rim);
        img.setPixel(0, i, rim);
        img.setPixel(15, i, rim);
    }
    // Setting the four corners back to the key makes the square appear to have rounded corners.
    for (QPoint c : {QPoint(0, 0), QPoint(15, 0), QPoint(0, 15), QPoint(15, 15)})
        img.setPixel(c, kGreen);
    // Same two-pixel diagonal pattern as closeFramed, but both pixels use the cross colour.
    for (int i = 4; i <= 11; ++i) {
        img.setPixel(i, i, cross);
        img.setPixel(15 - i, i, cross);
        if (i < 11) {
            img.setPixel(i + 1, i, cross);
            img.setPixel(14 - i, i, cross);
        }
    }
    return img;
}

QImage plainBox()
{
    // 12: a white square with a dark green border
    QImage img(16, 16, QImage::Format_RGB32);
    img.fill(Qt::white);
    const QRgb border = qRgb(0, 153, 0);
    for (int i = 0; i < 16; ++i) {
        img.setPixel(i, 0, border);
        img.setPixel(i, 15, border);
        img.setPixel(0, i, border);
        img.setPixel(15, i, border);
    }
    return img;
}

// 8 bits a pixel: exact colours first (the key and the frames), then the
// most frequent others, each pixel mapped to its nearest palette colour.
QImage toIndexed(const QImage& rgb, const QList<QRgb>& exact)
{
    // The exact colours take the first palette indices, in the order given, so they match exactly
    // and cannot be crowded out by more frequent colours.
    QList<QRgb> table = exact;
    std::map<QRgb, int> counts;
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            ++counts[rgb.pixel(x, y) | 0xFF000000u];
    std::vector<std::pair<int, QRgb>> byCount;
    for (const auto& [c, n] : counts)
        if (!table.contains(c))
            byCount.push_back({-n, c});
    // Negated counts make the sort put the most frequent colours first. Equal counts fall back to
    // ordering by colour value, so the result is deterministic.
    std::sort(byCount.begin(), byCount.end());
    for (const auto& [n, c] : byCount) {
        if (table.size() >= 256)
            break;
        table.push_back(c);
    }
    // Format_Indexed8 gets a full 256-entry table; unused slots are padded with black.
    while (table.size() < 256)
        table.push_back(qRgb(0, 0, 0));
    QImage out(rgb.width(), rgb.height(), QImage::Format_Indexed8);
    out.setColorTable(table);
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb c = rgb.pixel(x, y) | 0xFF000000u;
            int best = 0;
            int bestD = 1 << 30;
            for (int i = 0; i < table.size(); ++i) {
                // Without this, an anti-aliased pixel close to green could map to the key and
                // become transparent.
                if (table[i] == kGreen && c != kGreen)
                    continue;  // only the key itself may use the key
                const int dr = qRed(c) - qRed(table[i]);
                const int dg = qGreen(c) - qGreen(table[i]);
                const int db = qBlue(c) - qBlue(table[i]);
                const int d = dr * dr + dg * dg + db * db;
                // A strict comparison keeps the earliest index on a tie. Exact colours therefore
                // beat equal later entries, and the padded blacks never displace an earlier black.
                if (d < bestD) {
                    bestD = d;
                    best = i;
                }
            }
            out.setPixel(x, y, static_cast<uint>(best));
        }
    return out;
}

QImage iconStrip()
{
    // 192 = 12 cells × 16 px. The strip is not filled first because the twelve opaque 16×16 cells
    // cover every pixel.
    QImage strip(192, 16, QImage::Format_RGB32);
    QPainter p(&strip);
    // Cells 0–7 hold the anti-aliased figures, each turned into opaque key-or-colour pixels before
    // it is placed.
    for (int i = 0; i < 8; ++i)
        p.drawImage(16 * i, 0, onKey(figure16(kStripFigures[i])));
    p.drawImage(16 * 8, 0, closeFramed());
    p.drawImage(16 * 9, 0, closeSquare(qRgb(255, 150, 40), qRgb(236, 104, 10), qRgb(255, 255, 255), qRgb(255, 255, 255)));
    p.drawImage(16 * 10, 0, closeSquare(qRgb(186, 96, 30), qRgb(150, 70, 20), qRgb(120, 60, 20), qRgb(255, 226, 190)));
    p.drawImage(16 * 11, 0, plainBox());
    p.end();
    // The exact list is the key, the beige frame, the green border and pure white and black, the
    // colours the hand-set cells and figures must keep exactly.
    return toIndexed(strip, {kGreen, qRgb(204, 204, 153), qRgb(0, 153, 0), qRgb(255, 255, 255), qRgb(0, 0, 0)});
}

// --- toolbar ----------------------------------------------------------------------

void page(QPainter& p, QRectF r)
{
    // An outline with its top-right corner cut 3 px diagonally for a folded-corner look, then
    // horizontal rules every 2 px.
    QPainterPath pg;
    pg.moveTo(r.topLeft());
    pg.lineTo(r.right() - 3, r.top());
    pg.lineTo(r.right(), r.top() + 3);
    pg.lineTo(r.bottomRight());
    pg.lineTo(r.bottomLeft());
    pg.closeSubpath();
    p.setPen(pen(QColor(80, 90, 110), 1.0));
    p.setBrush(Qt::white);
    p.drawPath(pg);
    p.setPen(pen(QColor(150, 170, 200), 1.0));
    // The rules start 3.5 px below the top and stop before bottom − 1. For the 10 px copy pages
    // that means rules at 5, 7, 9 and 11 relative to the rect.
    for (double y = r.top() + 3.5; y < r.bottom() - 1; y += 2)
        p.drawLine(QPointF(r.left() + 2, y), QPointF(r.right() - 2, y));
}

// Five 1-px text lines at y = 2.5, 5.5, … 14.5. align 0 (or any other value) starts at x = 2, 1
// centres on x = 8, and 2 ends at x = 14.
void lines(QPainter& p, const double (&widths)[5], int align)
{
    p.setPen(QPen(QColor(40, 50, 70), 1.0));
    for (int i = 0; i < 5; ++i) {
        const double w = widths[i];
        const double y = 2.5 + i * 3;
        double x0 = 2;
        // For example, width 8 centred gives 4…12; right-aligned it gives 6…14.
        if (align == 1)
            x0 = 8 - w / 2;
        if (align == 2)
            x0 = 14 - w;
        p.drawLine(QPointF(x0, y), QPointF(x0 + w, y));
    }
}

// Fills the glyph outline centred on centre with no pen, so letters at 16 px are not thickened by
// a stroke.
void letter(QPainter& p, const QString& s, Face face, double size, QPointF centre, const QColor& c)
{
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPath(textPathBoxCentred(s, font(face, size), centre));
}

// Each name is used both as the asset key suffix and as the PNG file name in drawIcons.
const std::pair<const char*, Draw> kToolbar[16] = {
    {"cut",
     [](QPainter& p) {
         p.setPen(pen(QColor(70, 74, 86), 1.2));
         p.drawLine(QPointF(4.5, 1.5), QPointF(10, 10));
         p.drawLine(QPointF(11.5, 1.5), QPointF(6, 10));
         p.setPen(pen(QColor(200, 30, 40), 1.4));
         p.setBrush(Qt::NoBrush);
         p.drawEllipse(QPointF(4.5, 12.2), 2.4, 2.4);
         p.drawEllipse(QPointF(11.5, 12.2), 2.4, 2.4);
     }},
    {"copy",
     [](QPainter& p) {
         page(p, QRectF(1.5, 1.5, 8, 10));
         page(p, QRectF(6.5, 4.5, 8, 10));
     }},
    {"paste",
     [](QPainter& p) {
         p.setPen(pen(QColor(100, 60, 20), 1.0));
         p.setBrush(QColor(200, 140, 70));
         p.drawRoundedRect(QRectF(1.5, 2.5, 10, 12), 1.5, 1.5);
         p.setBrush(QColor(190, 194, 204));
         p.setPen(pen(QColor(80, 84, 96), 1.0));
         p.drawRoundedRect(QRectF(4.5, 1, 4, 3), 1, 1);
         page(p, QRectF(6.5, 6.5, 8, 8));
     }},
    {"delete",
     [](QPainter& p) {
         // A wide dark stroke under a narrower bright one gives each bar a dark outline; the tools
         // figure uses the same trick for the screwdriver shaft.
         p.setPen(pen(QColor(120, 0, 0), 3.6));
         p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
         p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
         p.setPen(pen(QColor(230, 40, 40), 2.0));
         p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
         p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
     }},
    {"undo",
     [](QPainter& p) {
         QPainterPath a;
         a.moveTo(4, 7);
         a.cubicTo(7, 3.5, 14, 4, 13.5, 9.5);
         a.cubicTo(13.2, 12, 11, 13.5, 8.5, 13.5);
         p.setPen(pen(QColor(20, 70, 170), 2.0));
         p.setBrush(Qt::NoBrush);
         p.drawPath(a);
         QPainterPath head;
         head.moveTo(1.5, 3);
         head.lineTo(7.2, 9.2);
         head.lineTo(1.2, 10.2);
         head.closeSubpath();
         p.setPen(Qt::NoPen);
         p.setBrush(QColor(20, 70, 170));
         p.drawPath(head);
     }},
    {"bold", [](QPainter& p) { letter(p, "B", Face::LibSerifBold, 15, QPointF(8, 8), QColor(20, 20, 30)); }},
    {"italic", [](QPainter& p) { letter(p, "I", Face::SerifBoldItalic, 14, QPointF(8, 8), QColor(20, 20, 30)); }},
    {"underline",
     [](QPainter& p) {
         letter(p, "U", Face::LibSansBold, 12, QPointF(8, 6.8), QColor(20, 20, 30));
         p.fillRect(QRectF(3, 14, 10, 1.2), QColor(20, 20, 30));
     }},
    {"strikeout",
     [](QPainter& p) {
         letter(p, "S", Face::LibSansBold, 14, QPointF(8, 8), QColor(20, 20, 30));
         p.fillRect(QRectF(1.5, 7.5, 13, 1.3), QColor(210, 20, 30));
     }},
    {"forecolor",
     [](QPainter& p) {
         letter(p, "A", Face::LibSansBold, 12, QPointF(8, 6.2), QColor(20, 20, 30));
         p.fillRect(QRectF(1, 12, 14, 3.2), QColor(220, 20, 30));
     }},
    {"backcolor",
     [](QPainter& p) {
         // The pen is rotated inside save/restore so the colour swatch below it is drawn
         // unrotated.
         p.save();
         p.translate(8, 6.5);
         p.rotate(40);
         p.setPen(pen(QColor(60, 60, 70), 1.0));
         p.setBrush(QColor(250, 250, 250));
         p.drawRect(QRectF(-2.5, -6, 5, 8));
         p.setBrush(QColor(255, 230, 0));
         p.drawRect(QRectF(-2.5, 2, 5, 3));
         p.restore();
         p.fillRect(QRectF(1, 12, 14, 3.2), QColor(255, 230, 0));
         p.setPen(pen(QColor(150, 130, 0), 1.0));
         p.setBrush(Qt::NoBrush);
         p.drawRect(QRectF(1, 12, 14, 3.2));
     }},
    {"bullet",
     [](QPainter& p) {
         for (int i = 0; i < 3; ++i) {
             const double y = 3.5 + i * 5;
             p.setPen(Qt::NoPen);
             p.setBrush(QColor(20, 70, 170));
             p.drawEllipse(QPointF(3, y), 1.6, 1.6);
             p.setPen(QPen(QColor(40, 50, 70), 1.0));
             p.drawLine(QPointF(6.5, y), QPointF(14.5, y));
         }
     }},
    {"left", [](QPainter& p) { lines(p, {12, 8, 12, 8, 10}, 0); }},
    {"center", [](QPainter& p) { lines(p, {12, 8, 12, 8, 10}, 1); }},
    {"right", [](QPainter& p) { lines(p, {12, 8, 12, 8, 10}, 2); }},
    {"print",
     [](QPainter& p) {
         page(p, QRectF(4.5, 0.5, 7, 6));
         QLinearGradient g(0, 6, 0, 13);
         g.setColorAt(0, QColor(220, 224, 232));
         g.setColorAt(1, QColor(140, 146, 160));
         p.setPen(pen(QColor(60, 64, 76), 1.0));
         p.setBrush(g);
         p.drawRoundedRect(QRectF(1.5, 5.5, 13, 7), 1.5, 1.5);
         p.setBrush(Qt::white);
         p.drawRect(QRectF(4.5, 10.5, 7, 5));
         p.setPen(Qt::NoPen);
         p.setBrush(QColor(40, 200, 60));
         p.drawEllipse(QPointF(12.3, 7.8), 0.9, 0.9);
     }},
};

// --- window and application icons ---------------------------------------------------

QImage tile(int size, const Draw& content, const QColor& top, const QColor& bottom)
{
    // Draws at any size, but the content lambdas always work in a 32×32 space. The scale applied
    // before content() maps that space onto size pixels.
    QImage img = canvas(size, size);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    const double s = size;
    // The margin keeps the border stroke inside the image: 0.5 px at 16, 1 px at 32, 8 px at 256.
    const double m = std::max(0.5, s / 32.0);
    const QRectF r(m, m, s - 2 * m, s - 2 * m);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    // The border is never thinner than 1 px; it reaches 5.33 px at size 256.
    p.setPen(QPen(QColor(8, 12, 32), std::max(1.0, s / 48.0)));
    p.setBrush(g);
    p.drawRoundedRect(r, s * 0.2, s * 0.2);
    // Stars are left out below 32 px. At size 32 the star radius limit s/90 ≈ 0.36 is small enough
    // that drawStars draws every star as a sparkle; that stays true up to size 48.
    if (size >= 32) {
        QImage stars = canvas(size, size);
        QPainter sp(&stars);
        // size/3 stars (10 at 32, 85 at 256), with seed 17 + size so each size gets its own fixed
        // layout.
        drawStars(sp, r.adjusted(s * 0.05, s * 0.05, -s * 0.05, -s * 0.05), size / 3, 17 + size, s / 90.0);
        sp.end();
        QPainterPath clip;
        clip.addRoundedRect(r, s * 0.2, s * 0.2);
        p.save();
        // The stars are painted on their own layer and clipped to the rounded tile, so none spill
        // past the rounded corners.
        p.setClipPath(clip);
        p.drawImage(0, 0, stars);
        p.restore();
    }
    // This scale is set after the stars so they are drawn in pixels, while content works in the
    // 32-unit space.
    p.scale(s / 32.0, s / 32.0);
    content(p);
    p.end();
    return img.convertToFormat(QImage::Format_ARGB32);
}

// Content for tile in 32-unit coordinates: a purple cover, a cream page edge along the bottom, a
// gold binding line and the logo on the cover.
void bookContent(QPainter& p)
{
    QPainterPath book;
    book.addRoundedRect(QRectF(7, 6, 18, 21), 2, 2);
    QLinearGradient g(7, 0, 25, 0);
    g.setColorAt(0, QColor(120, 40, 140));
    g.setColorAt(1, QColor(190, 90, 200));
    p.setPen(QPen(QColor(40, 10, 50), 1.0));
    p.setBrush(g);
    p.drawPath(book);
    p.setBrush(QColor(250, 246, 230));
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(9, 24, 15, 2));
    p.setPen(QPen(QColor(250, 220, 130), 1.0));
    p.drawLine(QPointF(10, 6.5), QPointF(10, 23.5));
    drawLogo(p, QPointF(17.5, 15), 13);
}

} // namespace

void drawIcons(Output& out)
{
    // The message-box strip is the only 8-bit asset; the indexed palette keeps the key colour
    // exact.
    out.addAsset("msgbox/iconstrip", "images/msgbox/iconstrip.bmp", bmp8Bytes(iconStrip()));

    // Toolbar figures skip onKey and keep their alpha, so the PNGs stay transparent around the
    // figure.
    for (const auto& [name, draw] : kToolbar)
        out.addAsset(QStringLiteral("toolbar/") + name, QStringLiteral("images/toolbar/%1.png").arg(name),
                     pngBytes(figure16(draw)));

    const QColor night1(40, 56, 130);
    const QColor night2(10, 14, 44);
    // Every window entry is rendered at 16 and 32 px on the same night gradient, giving eight
    // assets.
    const std::pair<const char*, Draw> windows[] = {
        {"main", [](QPainter& p) { drawLogo(p, QPointF(16, 16.5), 29); }},
        {"journal", bookContent},
        {"credits",
         [](QPainter& p) {
             drawSparkle(p, QPointF(16, 15), 12, QColor(255, 220, 120));
             drawSparkle(p, QPointF(25, 24), 4.5, QColor(255, 240, 200));
             drawSparkle(p, QPointF(7, 7), 3.5, QColor(255, 240, 200));
         }},
        {"about",
         [](QPainter& p) {
             p.setPen(QPen(QColor(20, 40, 100), 1.2));
             QRadialGradient g(QPointF(13, 11), 14);
             g.setColorAt(0, QColor(255, 255, 255));
             g.setColorAt(1, QColor(170, 200, 245));
             p.setBrush(g);
             p.drawEllipse(QPointF(16, 16), 11.5, 11.5);
             p.setPen(Qt::NoPen);
             p.setBrush(QColor(24, 70, 190));
             p.drawPath(textPathBoxCentred("i", font(Face::SerifBold, 20), QPointF(16, 16.5)));
         }},
    };
    for (const auto& [name, draw] : windows)
        for (int size : {16, 32})
            out.addAsset(QStringLiteral("icons/%1/%2").arg(QLatin1String(name)).arg(size),
                         QStringLiteral("icons/%1/%2.png").arg(QLatin1String(name)).arg(size),
                         pngBytes(tile(size, draw, night1, night2)));

    // The application icon uses the same logo content as the main window tile, at eight sizes.
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        out.add(QStringLiteral("icons/hicolor/%1x%1/apps/dreamdict.png").arg(size),
                pngBytes(tile(size, [](QPainter& p) { drawLogo(p, QPointF(16, 16.5), 29); }, night1, night2)));
}

} // namespace art
