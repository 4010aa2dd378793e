/*
 * Paints the splash picture and the backgrounds of the main, information and donation windows.
 * Each window background starts from a base: brushed metal, or flat key black for the donation
 * page. Per-pixel passes such as bevel, trim and satin threads run while no QPainter is open on
 * the image. QPainter then layers plates, wells, panels and text over it. Each ends with applyKey
 * on its outline and key colour, the same pair the carrier check compares against. Coordinates are
 * fixed pixel positions that must agree with where the windows' controls sit.
 */
#include "Backgrounds.h"

#include "Paint.h"
#include "Silhouettes.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace art {

namespace {

// Colours for outside the window shape; they must equal the literals drawEverything passes to
// carrierOf.
constexpr QRgb kGreyKey = 0xFF56595C;
constexpr QRgb kBlackKey = 0xFF080808;

// Enamel trim along the outline: a band `width` pixels wide, coloured from
// `outer` at the edge to `inner`, ending in a bright bead.
void paintTrim(QImage& img, const Mask& mask, double width, const QColor& outer, const QColor& inner)
{
    // Distances are indexed with mask.width as the row stride, so img must have the mask's size.
    // Pixels at distance 0 or less are skipped.
    const std::vector<float> d = distanceField(mask);
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const float dist = d[static_cast<std::size_t>(y) * mask.width + x];
            // The trim is width deep, then 1.3 pixels of bead and 1.2 of shadow. With width 8 that
            // is trim over 0..8, bead over 8..9.3 and shadow over 9.3..10.5; anything further in
            // is left alone.
            if (dist <= 0 || dist > width + 2.5)
                continue;
            if (dist <= width) {
                const double t = dist / width;
                // The gloss peaks at 35% blue-white where t is 0.45 and falls off as a Gaussian of
                // width 0.18; at t = 0.63 it is 0.35 * e^-1, about 13%.
                const double gloss = 0.35 * std::exp(-std::pow((t - 0.45) / 0.18, 2.0));
                QRgb c = mixRgb(outer.rgba(), inner.rgba(), t);
                c = mixRgb(c, qRgb(200, 225, 255), gloss);
                // Grain of up to plus or minus 3 per channel from hash01, so the enamel is not
                // perfectly flat.
                const double grain = (hash01(x, y, 77) - 0.5) * 6;
                line[x] = qRgb(clamp255(qRed(c) + grain), clamp255(qGreen(c) + grain), clamp255(qBlue(c) + grain));
            } else if (dist <= width + 1.3) {
                line[x] = mixRgb(line[x], qRgb(250, 252, 255), 0.75);  // bright bead
            } else {
                line[x] = mixRgb(line[x], qRgb(40, 44, 56), 0.35);  // its shadow on the metal
            }
        }
    }
    // An engraved line following the outline a little further in.
    const double groove = width + 12;
    // A second pass draws a dark line centred at distance width + 12 and a light one 1.1 pixels
    // further in, each a tent reaching 0.9 pixels either side. With width 8, the groove is at 20
    // and its highlight at 21.1.
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const float dist = d[static_cast<std::size_t>(y) * mask.width + x];
            const double dark = std::max(0.0, 1 - std::abs(dist - groove) / 0.9);
            const double light = std::max(0.0, 1 - std::abs(dist - groove - 1.1) / 0.9);
            if (dark > 0)
                line[x] = mixRgb(line[x], qRgb(36, 44, 64), 0.45 * dark);
            if (light > 0)
                line[x] = mixRgb(line[x], qRgb(255, 255, 255), 0.55 * light);
        }
    }
}

// Traces a closed superellipse |x/a|^p + |y/b|^p = 1 around c by raising cos and sin to 2/p, with
// half-width aL on the left and aR on the right. p = 2 gives an ellipse and larger p gives squarer
// sides, as with the 3.6 used for the name plate. The last of the steps + 1 points repeats the
// first.
QPainterPath superellipse(QPointF c, double aL, double aR, double b, double p, int steps = 360)
{
    QPainterPath path;
    for (int i = 0; i <= steps; ++i) {
        const double t = 2 * 3.14159265358979 * i / steps;
        const double ct = std::cos(t);
        const double st = std::sin(t);
        const double x = (ct < 0 ? aL : aR) * std::copysign(std::pow(std::abs(ct), 2 / p), ct);
        const double y = b * std::copysign(std::pow(std::abs(st), 2 / p), st);
        if (i == 0)
            path.moveTo(c + QPointF(x, y));
        else
            path.lineTo(c + QPointF(x, y));
    }
    path.closeSubpath();
    return path;
}

// Draws a translucent white copy shifted 0.8 right and 1 down, then the text itself, so a light
// edge shows below and to the right.
void engraved(QPainter& p, const QPainterPath& text, const QColor& colour)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 150));
    p.drawPath(text.translated(0.8, 1.0));
    p.setBrush(colour);
    p.drawPath(text);
    p.restore();
}

// Builds a raised panel in layers: a faint dark halo 3 pixels out (4 at the bottom), a white rim,
// then a vertical pale-blue gradient with a thin blue-grey border. Corner radii grow with each
// outer layer so the rims stay even.
void lightPanel(QPainter& p, const QRectF& r, double radius)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawRoundedRect(r.adjusted(-3, -3, 3, 4), radius + 3, radius + 3);
    p.setBrush(QColor(255, 255, 255, 160));
    p.drawRoundedRect(r.adjusted(-1, -1, 2, 2), radius + 1, radius + 1);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(214, 222, 234));
    g.setColorAt(0.08, QColor(236, 240, 247));
    g.setColorAt(1, QColor(222, 228, 238));
    p.setBrush(g);
    p.setPen(QPen(QColor(120, 134, 160), 1.0));
    p.drawRoundedRect(r, radius, radius);
    p.restore();
}

// Sunken white box: a white lip offset down and right, a dark edge offset up and left, then a
// white fill that covers all but those two edges.
void whiteWell(QPainter& p, const QRectF& r)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 220));
    p.drawRoundedRect(r.adjusted(-1, -1, 2, 2), 4, 4);
    p.setBrush(QColor(60, 72, 100, 150));
    p.drawRoundedRect(r.adjusted(-2, -2, 1, 1), 4, 4);
    p.setBrush(Qt::white);
    p.drawRoundedRect(r.adjusted(-1, -1, 1, 1), 3, 3);
    p.restore();
}

} // namespace

// --- main window ------------------------------------------------------------------

QImage mainBackground()
{
    const int w = 780;
    const int h = 520;
    const Mask outline = mainOutline();
    // The brushed-metal base has the full 780 by 520 size; the per-pixel passes follow before the
    // main painter is opened.
    QImage img = brushedMetal(w, h, 1001, QColor(122, 128, 140), QColor(232, 236, 242));

    // Feet: dark blue chrome.
    {
        // Scoped so this painter ends before lightBevel and paintTrim write the image's pixels
        // directly.
        QPainter p(&img);
        QLinearGradient g(0, 425, 0, 458);
        g.setColorAt(0, QColor(20, 36, 80));
        g.setColorAt(0.35, QColor(86, 130, 210));
        g.setColorAt(0.6, QColor(30, 56, 120));
        g.setColorAt(1, QColor(12, 20, 48));
        // The band covers y 424..463; the gradient's stops span 425..458, and the colour is padded
        // solid beyond its ends.
        p.fillRect(QRect(0, 424, w, 40), g);
    }
    lightBevel(img, outline, 9, 7.0);
    paintTrim(img, outline, 8.0, QColor(14, 30, 78), QColor(58, 110, 204));

    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);

    // The name plate: an enamel oval with the logo and the name.
    const QPainterPath plateOuter = superellipse(QPointF(391, 74), 141 - 9.5, 140 - 9.5, 70 - 9.5, 3.6);
    // Both plates share centre (391, 74) and base half-sizes 141, 140 and 70. The outer is inset
    // by 9.5 and the inner by 15, leaving a 5.5-pixel rim, e.g. an inner half-height of 55.
    const QPainterPath plateInner = superellipse(QPointF(391, 74), 141 - 15, 140 - 15, 70 - 15, 3.6);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 70));
    // Drop shadow offset 1.5 right and 2.5 down, drawn before the plate covers most of it.
    p.drawPath(plateOuter.translated(1.5, 2.5));
    drawPlate(p, plateOuter, QColor(246, 248, 252), QColor(150, 158, 172), QColor(70, 80, 100), 1.0);
    {
        // The sky is a full-size picture clipped to the inner plate, so only the part under the
        // plate shows; stars are drawn only around the plate.
        QImage sky = nightSky(w, h, 4242);
        QPainter sp(&sky);
        drawStars(sp, QRectF(250, 15, 282, 120), 70, 99, 1.6);
        sp.end();
        p.save();
        p.setClipPath(plateInner);
        p.drawImage(0, 0, sky);
        QRadialGradient sheen(QPointF(360, 30), 190);
        sheen.setColorAt(0, QColor(255, 255, 255, 70));
        sheen.setColorAt(1, QColor(255, 255, 255, 0));
        p.fillRect(QRect(250, 10, 290, 130), sheen);
        p.restore();
        p.setPen(QPen(QColor(20, 30, 60), 1.2));
        p.setBrush(Qt::NoBrush);
        p.drawPath(plateInner);
    }
    drawLogo(p, QPointF(307, 76), 84);
    {
        const QFont f = font(Face::SerifBoldItalic, 31);
        const QPainterPath line1 = textPath(QStringLiteral("Dream"), f, QPointF(436, 70));
        const QPainterPath line2 = textPath(QStringLiteral("Dictionary"), font(Face::SerifBoldItalic, 27),
                                            QPointF(438, 100));
        QPainterPath title = line1.united(line2);
        // The glow goes under the lettering. The fill gradient runs over both lines' height, from
        // cream at the top to amber at the bottom.
        drawGlow(p, title, QColor(120, 170, 255, 150), 5, img.size());
        QLinearGradient g(0, 46, 0, 104);
        g.setColorAt(0, QColor(255, 250, 226));
        g.setColorAt(0.5, QColor(246, 210, 110));
        g.setColorAt(1, QColor(220, 160, 60));
        p.setPen(QPen(QColor(90, 56, 14), 0.9));
        p.setBrush(g);
        p.drawPath(title);
    }

    // Slots for the top buttons.
    drawWell(p, QRectF(32, 72, 40, 48), 5, palette::kWell);
    drawWell(p, QRectF(160, 88, 80, 39), 7, palette::kWell);
    drawWell(p, QRectF(544, 88, 68, 36), 7, palette::kWell);
    drawWell(p, QRectF(704, 80, 65, 16), 4, palette::kWell);
    drawScrew(p, QPointF(122, 72), 5, 30);
    drawScrew(p, QPointF(660, 72), 5, -20);
    drawScrew(p, QPointF(122, 138), 5, 75);
    drawScrew(p, QPointF(660, 138), 5, 10);

    // The motto between shoulders and panel.
    engraved(p, textPath(QStringLiteral("What did your dream mean?"), font(Face::SerifItalic, 17), QPointF(391, 180)),
             QColor(28, 48, 100));
    p.setPen(QPen(QColor(40, 60, 110, 160), 1.0));
    p.drawLine(QPointF(120, 174), QPointF(262, 174));
    p.drawLine(QPointF(520, 174), QPointF(662, 174));
    p.setPen(QPen(QColor(255, 255, 255, 150), 1.0));
    p.drawLine(QPointF(120, 175.2), QPointF(262, 175.2));
    p.drawLine(QPointF(520, 175.2), QPointF(662, 175.2));

    // The light panel with the search and answer boxes.
    lightPanel(p, QRectF(58, 200, 664, 212), 14);
    engraved(p, textPath(QStringLiteral("DREAM SYMBOL"), font(Face::SansBold, 12), QPointF(140, 241)),
             QColor(32, 52, 104));
    whiteWell(p, QRectF(216, 224, 169, 24));
    {
        // the search button sits straight on the panel: a soft shadow below it
        QImage shadow = canvas(w, h);
        QPainter sp(&shadow);
        sp.setRenderHint(QPainter::Antialiasing, true);
        sp.setPen(Qt::NoPen);
        sp.setBrush(QColor(20, 30, 60, 150));
        sp.drawRoundedRect(QRectF(418, 221, 156, 37), 18, 18);
        sp.end();
        p.drawImage(0, 0, blurred(shadow, 2, 2));
    }
    // A small triangle marker just left of the search box.
    engraved(p, textPath(QStringLiteral("\u25B6"), font(Face::Sans, 11), QPointF(400, 240)), QColor(52, 104, 196));
    // The large box below the search row, where the answer text goes.
    whiteWell(p, QRectF(72, 256, 633, 145));
    p.end();

    // Keying comes last so nothing painted earlier survives outside the outline. carrierOf then
    // expects exactly the outline's pixels to be non-key.
    applyKey(img, outline, kGreyKey);
    return img;
}

// --- information page -------------------------------------------------------------

QImage informationBackground()
{
    const int w = 960;
    const int h = 680;
    const Mask outline = informationOutline();
    // Same recipe as the main window, with a wider bevel and a 14-pixel trim; with width 14 the
    // groove falls at distance 26.
    QImage img = brushedMetal(w, h, 2002, QColor(120, 126, 138), QColor(230, 234, 240));
    lightBevel(img, outline, 12, 7.0);
    paintTrim(img, outline, 14.0, QColor(12, 26, 72), QColor(60, 112, 206));

    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);

    // The page's controls (pixels): the caption band y 104..145 with its two
    // lines, the text box 72..875 x 144..569, the close button 824..889 x
    // 72..89, and the row of buttons at y 592 with the credits button
    // 392..551 x 592..622 in its middle. The picture gives each a place:
    // a plate above the caption band, a card under the text box, slots under
    // the buttons, and nothing painted where the caption is.

    // Title plate at the top centre, above the caption band.
    const QRectF plateBox(392, 50, 170, 48);
    QPainterPath plate;
    plate.addRoundedRect(plateBox, 22, 22);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 70));
    p.drawPath(plate.translated(1.5, 2.5));
    drawPlate(p, plate, QColor(246, 248, 252), QColor(150, 158, 172), QColor(70, 80, 100), 1.0);
    QPainterPath plateInner;
    // Inset 5 on every side, with the radius reduced from 22 to 18 so the rim width stays even.
    plateInner.addRoundedRect(plateBox.adjusted(5, 5, -5, -5), 18, 18);
    {
        QImage sky = nightSky(w, h, 777);
        QPainter sp(&sky);
        drawStars(sp, plateBox.adjusted(5, 5, -5, -5), 26, 5, 1.3);
        sp.end();
        p.save();
        p.setClipPath(plateInner);
        p.drawImage(0, 0, sky);
        p.restore();
    }
    drawLogo(p, QPointF(416, 74), 30);
    {
        QPainterPath title = textPath(QStringLiteral("All About Dreams"), font(Face::SerifBoldItalic, 12), QPointF(489, 79));
        drawGlow(p, title, QColor(120, 170, 255, 150), 3, img.size());
        QLinearGradient g(0, 66, 0, 84);
        g.setColorAt(0, QColor(255, 250, 226));
        g.setColorAt(1, QColor(232, 176, 70));
        p.setPen(QPen(QColor(90, 56, 14), 0.6));
        p.setBrush(g);
        p.drawPath(title);
    }
    // Each screw's slot angle is derived from its x, e.g. 43.4 degrees for the one at x 62, so the
    // four heads point differently.
    for (QPointF s : {QPointF(62, 66), QPointF(360, 74), QPointF(594, 74), QPointF(800, 80)})
        drawScrew(p, s, 5, s.x() * 0.7);

    // The close button's slot at the top right.
    drawWell(p, QRectF(824, 72, 65, 17), 4, palette::kWell);

    // The reading card under the text box, a little larger on every side.
    lightPanel(p, QRectF(66, 139, 815, 436), 9);

    // The bottom bar with a slot under each category button and the light
    // oval for the credits button.
    QPainterPath bar;
    // The bar's shadow is drawn first, offset (1, 2), then the bar is filled with a blue vertical
    // gradient.
    bar.addRoundedRect(QRectF(56, 584, 842, 44), 22, 22);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 70));
    p.drawPath(bar.translated(1, 2));
    {
        QLinearGradient g(0, 584, 0, 628);
        g.setColorAt(0, QColor(74, 124, 214));
        g.setColorAt(0.45, QColor(30, 62, 140));
        g.setColorAt(1, QColor(16, 32, 84));
        p.setBrush(g);
        p.setPen(QPen(QColor(10, 20, 56), 1.0));
        p.drawPath(bar);
    }
    // Six slots for the category buttons, three on each side of the credits area.
    for (double x : {72.0, 168.0, 272.0, 576.0, 688.0, 784.0})
        drawWell(p, QRectF(x, 592, 99, 27), 5, palette::kWell);
    QPainterPath oval;
    // An ellipse 200 by 48 centred at (471.5, 607), the centre of the credits button 392..551 x
    // 592..622; the button's own slot is drawn on top of it.
    oval.addEllipse(QRectF(471.5 - 100, 607 - 24, 200, 48));
    p.setBrush(QColor(0, 0, 0, 80));
    p.setPen(Qt::NoPen);
    p.drawPath(oval.translated(1, 2));
    drawPlate(p, oval, QColor(252, 253, 255), QColor(196, 206, 222), QColor(70, 90, 130), 1.2);
    drawWell(p, QRectF(392, 592, 159, 30), 14, palette::kWell);
    p.end();

    // Keyed with the grey key, which drawEverything passes to carrierOf for this page as well.
    applyKey(img, outline, kGreyKey);
    return img;
}

// --- donation page ----------------------------------------------------------------

QImage donationBackground()
{
    const int w = 720;
    const int h = 514;
    const Mask outline = donationOutline();
    const Ribbon r = donationRibbon();
    // The page starts as solid key black; only what is painted over it, the ribbon and later the
    // card and tag, counts as the window.
    QImage img = canvas(w, h, QColor(8, 8, 8));
    const std::size_t n = r.centre.size();
    // The strand's second pass through the crossing lies over the first.
    std::size_t over = n / 2;
    // over becomes the first piece in the second half whose centre is at or below y 150, or n - 1
    // if there is none. With n = 40, the search starts at piece 20.
    while (over + 1 < n && r.centre[over].y() < 150)
        ++over;
    {
        QPainter p(&img);
        // With antialiasing off, ribbon edge pixels are either satin or left at key black instead
        // of blending with it.
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(Qt::NoPen);
        for (std::size_t i = 0; i + 1 < n; ++i) {
            // When the loop reaches over, the shadow of all later pieces is laid down first, so it
            // falls on what is already drawn and the later pieces then cover it.
            if (i == over) {
                QImage shadowLayer = canvas(w, h);
                QPainter sp(&shadowLayer);
                sp.setPen(Qt::NoPen);
                sp.setBrush(QColor(70, 0, 36, 190));
                // The shadow is the later pieces shifted 5 left and 6 down, before blurring.
                for (std::size_t j = over; j + 1 < n; ++j)
                    sp.drawPath(r.piece(j).translated(-5, 6));
                sp.end();
                // only onto the first pass, not onto the strand itself
                QPainterPath under;
                under.setFillRule(Qt::WindingFill);
                // The clip is the union of pieces 0 through n/2 - 2, the first pass. Winding fill
                // keeps overlapping pieces from cancelling each other out.
                for (std::size_t j = 0; j + 1 < n / 2; ++j)
                    under.addPath(r.piece(j));
                p.save();
                p.setClipPath(under);
                p.drawImage(0, 0, blurred(shadowLayer, 5, 3));
                p.restore();
            }
            // satin: a broad soft sheen, gently darker towards the edges
            const double along = static_cast<double>(i) / n;
            // fold swings between 0 and 1 along the strand, about 3.7 cycles, since along runs
            // from 0 to just under 1 and the sine's argument gains 23 radians. It blends the two
            // pinks and moves the highlight stop from 0.30 to 0.40.
            const double fold = 0.5 + 0.5 * std::sin(along * 23.0 + 0.7);
            const QColor base = mix(QColor(226, 76, 146), QColor(240, 120, 176), fold);
            // The gradient runs across the ribbon from its left edge point to its right, dark at
            // both sides and brightest about a third of the way over.
            QLinearGradient g(r.left[i], r.right[i]);
            g.setColorAt(0.0, base.darker(135));
            g.setColorAt(0.10, base.darker(108));
            g.setColorAt(0.30 + 0.1 * fold, base.lighter(122));
            g.setColorAt(0.55, base.lighter(106));
            g.setColorAt(0.85, base);
            g.setColorAt(1.0, base.darker(140));
            p.setBrush(g);
            p.drawPath(r.piece(i));
        }
    }
    {
        // fine satin threads along the ribbon
        for (int y = 0; y < h; ++y) {
            auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
            for (int x = 0; x < w; ++x) {
                // Only pixels inside the outline get threads. The noise changes quickly with x + y
                // and slowly with x - y, so the streaks run along lines where x + y is constant.
                if (!outline.at(x, y))
                    continue;
                const double f = fractalNoise((x + y) / 90.0, (x - y) / 260.0, 3, 5150) - 0.5;
                const double g = (hash01(x, y, 5151) - 0.5) * 3;
                QRgb c = line[x];
                // Positive noise mixes toward pale pink by f * 0.22 and negative toward deep
                // magenta by -f * 0.18, then up to plus or minus 1.5 of grain is added.
                c = f > 0 ? mixRgb(c, qRgb(255, 232, 242), f * 0.22) : mixRgb(c, qRgb(110, 10, 60), -f * 0.18);
                line[x] = qRgb(clamp255(qRed(c) + g), clamp255(qGreen(c) + g), clamp255(qBlue(c) + g));
            }
        }
    }
    // Where the outline widens the sash's end for the close button, the
    // satin goes on to the new edge.
    for (int y = 316; y < 356; ++y) {
        // For each row in y 316..355, right is one past the outline's last pixel and painted is
        // the last non-key pixel left of it. The gap between them is filled with the colour 3
        // pixels inside the painted edge. The key test ignores alpha. A row with no outline pixel
        // gives right 0 and changes nothing.
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        int right = w;
        while (right > 0 && !outline.at(right - 1, y))
            --right;
        int painted = right - 1;
        while (painted > 0 && (line[painted] & 0xFFFFFF) == (kBlackKey & 0xFFFFFF))
            --painted;
        for (int x = painted + 1; x < right; ++x)
            line[x] = line[std::max(0, painted - 3)];
    }
    // The bevel follows all per-pixel satin work and comes before the painter opens on the image.
    lightBevel(img, outline, 5, 3.0);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    // the edges of the tail over the sash
    p.setPen(QPen(QColor(150, 30, 90, 170), 1.2));
    p.setBrush(Qt::NoBrush);
    {
        QPainterPath leftEdge;
        QPainterPath rightEdge;
        // Only the second pass, from over to the end, gets edge lines, since it lies on top.
        const std::size_t from = over;
        for (std::size_t i = from; i < n; ++i) {
            if (i == from) {
                leftEdge.moveTo(r.left[i]);
                rightEdge.moveTo(r.right[i]);
            } else {
                leftEdge.lineTo(r.left[i]);
                rightEdge.lineTo(r.right[i]);
            }
        }
        p.drawPath(leftEdge);
        p.drawPath(rightEdge);
    }
    // The page's controls (pixels): the caption "Breast Cancer*" 184..329 x
    // 192..217, the info button 344..409 x 200..216, the text box 288..683 x
    // 224..273, the close button 640..705 x 328..344, "Please Donate!" right
    // aligned in 200..425 x 360..385 and the two links at 296, 392 and 328,
    // 416 on their own pink (252, 194, 252). Nothing painted competes with
    // their words.

    // A soft light band under the caption.
    {
        QPainterPath band;
        // The band reaches a couple of pixels past the caption's 184..329 x 192..217 box.
        band.addRoundedRect(QRectF(182, 191, 150, 28), 12, 12);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 236, 246, 170));
        p.drawPath(band);
    }
    // Slots under the two buttons.
    drawWell(p, QRectF(344, 200, 65, 16), 4, QColor(80, 10, 46));
    drawWell(p, QRectF(640, 328, 65, 16), 4, QColor(80, 10, 46));
    // The card under the text box.
    {
        QPainterPath card;
        // The card extends 5.5 pixels past the text box on each side, giving 282.5..689.5 x
        // 218.5..279.5; its shadow is offset (2, 3).
        card.addRoundedRect(QRectF(282.5, 218.5, 407, 61), 8, 8);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(90, 0, 40, 90));
        p.drawPath(card.translated(2, 3));
        p.setBrush(QColor(254, 235, 254));
        p.setPen(QPen(QColor(170, 40, 100), 1.2));
        p.drawPath(card);
    }
    // The tag on the hanging tail that carries the appeal and the links: its
    // left side is the outline's edge, its colour the links' own.
    {
        // The tag's left side follows the outline row by row for y 339..433, each point at the
        // first outline pixel plus half a pixel. Its right side is the straight line x 452. A row
        // with no outline pixel would put its point at x = w.
        QPolygonF tag;
        tag << QPointF(452, 336.5);
        for (int y = 339; y <= 433; ++y) {
            int x = 0;
            while (x < w && !outline.at(x, y))
                ++x;
            tag << QPointF(x + 0.5, y + 0.5);
        }
        tag << QPointF(452, 436.5);
        QPainterPath path;
        path.addPolygon(tag);
        path.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(90, 0, 40, 110));
        p.drawPath(path.translated(3, 3));
        p.setBrush(QColor(252, 194, 252));
        p.setPen(QPen(QColor(176, 48, 128), 1.4));
        p.drawPath(path);
        // the eyelet it hangs by
        p.setBrush(QColor(120, 10, 70));
        p.setPen(QPen(QColor(255, 240, 248), 1.6));
        p.drawEllipse(QPointF(440, 348), 4.2, 4.2);
    }
    p.end();

    // Keyed with the black key, which drawEverything passes to carrierOf for this page.
    applyKey(img, outline, kBlackKey);
    return img;
}

// --- splash -----------------------------------------------------------------------

QImage splashPicture()
{
    const int w = 460;
    const int h = 297;
    // The splash has no outline or key; it stays a plain rectangle.
    QImage img = nightSky(w, h, 31337);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    // Stars fill only the top 80%, leaving the bottom to the clouds.
    drawStars(p, QRectF(0, 0, w, h * 0.8), 220, 2024, 2.2);

    // a big moon with a halo
    const QPointF moon(120, 118);
    {
        QRadialGradient halo(moon, 120);
        halo.setColorAt(0, QColor(255, 240, 200, 120));
        halo.setColorAt(0.45, QColor(200, 180, 255, 40));
        halo.setColorAt(1, QColor(160, 140, 255, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(halo);
        p.drawEllipse(moon, 120, 120);
    }
    drawLogo(p, moon, 150);

    // soft clouds drifting along the bottom
    {
        // Clouds go on their own transparent layer, which is composited twice: heavily blurred at
        // full opacity, then lightly blurred at 55% to add some definition.
        QImage clouds = canvas(w, h);
        QPainter cp(&clouds);
        drawCloud(cp, QPointF(70, 262), 170, QColor(150, 130, 210, 150), QColor(60, 40, 110, 60), 1);
        drawCloud(cp, QPointF(380, 270), 210, QColor(170, 150, 230, 150), QColor(70, 50, 120, 60), 2);
        drawCloud(cp, QPointF(220, 300), 240, QColor(206, 190, 246, 200), QColor(100, 80, 160, 120), 3);
        cp.end();
        p.drawImage(0, 0, blurred(clouds, 6, 3));
        p.setOpacity(0.55);
        p.drawImage(0, 0, blurred(clouds, 2, 2));
        p.setOpacity(1.0);
    }

    // title
    const QPainterPath t1 = textPath(QStringLiteral("Dream"), font(Face::SerifBoldItalic, 48), QPointF(320, 112));
    const QPainterPath t2 = textPath(QStringLiteral("Dictionary"), font(Face::SerifBoldItalic, 40), QPointF(330, 158));
    const QPainterPath title = t1.united(t2);
    drawGlow(p, title, QColor(140, 170, 255, 170), 8, img.size());
    QLinearGradient g(0, 70, 0, 165);
    g.setColorAt(0, QColor(255, 252, 236));
    g.setColorAt(0.55, QColor(248, 214, 120));
    g.setColorAt(1, QColor(222, 160, 64));
    p.setPen(QPen(QColor(80, 44, 10), 1.0));
    p.setBrush(g);
    p.drawPath(title);
    const QPainterPath tag = textPath(QStringLiteral("what your dreams are telling you"),
                                      font(Face::SerifItalic, 14), QPointF(330, 186));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(226, 220, 255, 230));
    p.drawPath(tag);

    // loading caption
    const QPainterPath loading = textPath(QStringLiteral("Loading your dreams..."), font(Face::SansBold, 12),
                                          QPointF(w / 2.0, 276));
    // A dark glow behind the white caption keeps it readable over the clouds.
    drawGlow(p, loading, QColor(20, 10, 50, 200), 3, img.size());
    p.setBrush(QColor(255, 255, 255));
    p.drawPath(loading);
    p.setPen(QPen(QColor(255, 255, 255, 60), 1.0));
    p.setBrush(Qt::NoBrush);
    // A 1-pixel frame on half-pixel coordinates, so with antialiasing on it lands on the outermost
    // row and column of pixels.
    p.drawRect(QRectF(0.5, 0.5, w - 1, h - 1));
    p.end();
    // Returned as ARGB32 whatever format nightSky produced.
    return img.convertToFormat(QImage::Format_ARGB32);
}

} // namespace art
