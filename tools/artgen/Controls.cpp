/*
 * Draws the button pictures: each entry of drawButtons's design table is painted by buttonPicture
 * in three states, normal, hover and down, and the donate ribbon by ribbonPicture in the same
 * three, each registered as an asset named buttons/<name>/<state>. Every picture starts from a
 * corner colour matching what lies behind the button and is flattened to opaque RGB32, so rounded
 * corners blend into their backdrop without transparency. A Scheme gives the colours of a family
 * of buttons and State changes them: hover lightens, down swaps and darkens the gradient and
 * shifts the label.
 */
#include "Controls.h"

#include "Paint.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <cmath>

namespace art {

namespace {

enum class State { Normal, Hover, Down };

// Gradient ends, rim, label colour and hover glow of one family of buttons.
struct Scheme {
    QColor top, bottom, rim, text, glow;
};

const Scheme kBlue{QColor(86, 142, 232), QColor(22, 52, 136), QColor(10, 22, 60), QColor(255, 255, 255),
                   QColor(140, 210, 255)};
const Scheme kRed{QColor(226, 92, 80), QColor(132, 22, 26), QColor(60, 8, 10), QColor(255, 255, 255),
                  QColor(255, 170, 140)};
const Scheme kPlum{QColor(236, 112, 170), QColor(140, 24, 82), QColor(60, 4, 34), QColor(255, 255, 255),
                   QColor(255, 190, 225)};
const Scheme kSilver{QColor(252, 253, 255), QColor(176, 188, 208), QColor(60, 76, 110), QColor(28, 48, 104),
                     QColor(120, 190, 255)};

// One picture of a rounded button with a label of one or more lines.
QImage buttonPicture(QSize size, double radius, const Scheme& s, State state, const QStringList& lines,
                     const QFont& f, const QColor& corner, double lineGap)
{
    QImage img = canvas(size.width(), size.height(), corner);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QRectF outer(0.5, 0.5, size.width() - 1.0, size.height() - 1.0);
    // Caps the corner radius at half the shorter side: the search button's 160 × 39 gives a 159 ×
    // 38 rect, so 19.5 becomes 19.
    const double r = std::min(radius, std::min(outer.width(), outer.height()) / 2);

    QColor top = s.top;
    QColor bottom = s.bottom;
    if (state == State::Hover) {
        top = top.lighter(118);
        bottom = bottom.lighter(135);
    } else if (state == State::Down) {
        // Down swaps the gradient ends so the face looks lit from below, then darkens both.
        std::swap(top, bottom);
        top = top.darker(125);
        bottom = bottom.darker(105);
    }

    // rim
    p.setPen(Qt::NoPen);
    p.setBrush(s.rim);
    p.drawRoundedRect(outer, r, r);
    // hover: a glow inside the rim
    const QRectF body = outer.adjusted(1.2, 1.2, -1.2, -1.2);
    const double br = std::max(0.0, r - 1.2);
    if (state == State::Hover) {
        p.setBrush(s.glow);
        p.drawRoundedRect(body, br, br);
    }
    const QRectF face = state == State::Hover ? body.adjusted(1.2, 1.2, -1.2, -1.2) : body;
    const double fr = state == State::Hover ? std::max(0.0, br - 1.2) : br;
    QLinearGradient g(face.topLeft(), face.bottomLeft());
    g.setColorAt(0, top);
    // The stops at 0.5 and 0.52 make a sharp step in the middle of the gradient.
    g.setColorAt(0.5, mix(top, bottom, 0.55));
    g.setColorAt(0.52, mix(top, bottom, 0.75));
    g.setColorAt(1, bottom);
    p.setBrush(g);
    p.drawRoundedRect(face, fr, fr);
    if (state != State::Down) {
        // gloss on the upper half
        QPainterPath gloss;
        // The gloss covers the top 46 % of the face, 2 px in from each side.
        const QRectF gr(face.left() + 2, face.top() + 1, face.width() - 4, face.height() * 0.46);
        gloss.addRoundedRect(gr, std::max(0.0, fr - 2), std::max(0.0, fr - 2));
        QLinearGradient gg(gr.topLeft(), gr.bottomLeft());
        gg.setColorAt(0, QColor(255, 255, 255, 150));
        gg.setColorAt(1, QColor(255, 255, 255, 25));
        p.setBrush(gg);
        p.drawPath(gloss);
    } else {
        // pushed in: a shadow along the top edge
        QLinearGradient sh(face.topLeft(), face.topLeft() + QPointF(0, 6));
        sh.setColorAt(0, QColor(0, 0, 0, 120));
        sh.setColorAt(1, QColor(0, 0, 0, 0));
        p.setBrush(sh);
        p.drawRoundedRect(face, fr, fr);
    }

    // label
    const QFontMetricsF fm(f);
    // Lines are spaced by 0.98 of the ascent plus lineGap and the block is centred on the height:
    // two lines with ascent 10 and gap 3 give lineH 12.8, total 22.6, and on a 39 px button a
    // first baseline at 19.5 − 11.3 + 9.8 = 18.
    const double lineH = fm.ascent() * 0.98 + lineGap;
    const double total = lineH * (lines.size() - 1) + fm.ascent() * 0.98;
    // Down moves the label one pixel right and down, as if pressed.
    const double offset = state == State::Down ? 1.0 : 0.0;
    double baseline = size.height() / 2.0 - total / 2.0 + fm.ascent() * 0.98 + offset;
    for (const QString& line : lines) {
        const QPainterPath text = textPath(line, f, QPointF(size.width() / 2.0 + offset, baseline));
        p.setPen(Qt::NoPen);
        // Dark text gets a light copy 0.9 px below it, light text a dark copy 0.9 px above, drawn
        // before the text itself.
        const bool darkText = s.text.lightness() < 128;
        p.setBrush(darkText ? QColor(255, 255, 255, 170) : QColor(0, 0, 0, 130));
        p.drawPath(text.translated(0, darkText ? 0.9 : -0.9));
        // Hovered light text turns a warm white.
        p.setBrush(state == State::Hover && !darkText ? QColor(255, 255, 236) : s.text);
        p.drawPath(text);
        baseline += lineH;
    }
    p.end();
    // The corner colour fills everything outside the rounded rect, which is what lets alpha be
    // dropped here.
    return img.convertToFormat(QImage::Format_RGB32);
}

// The small awareness ribbon of the donate button.
QImage ribbonPicture(State state)
{
    // Starts from the well colour of the slot the ribbon sits in.
    QImage img = canvas(40, 48, palette::kWell);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    if (state == State::Hover) {
        QRadialGradient halo(QPointF(20, 22), 24);
        halo.setColorAt(0, QColor(255, 150, 200, 150));
        halo.setColorAt(1, QColor(255, 150, 200, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(halo);
        p.drawRect(img.rect());
    }
    const double shift = state == State::Down ? 1.0 : 0.0;
    // Down shifts the whole ribbon one pixel right and down.
    p.translate(shift, shift);
    QColor pink = state == State::Hover ? QColor(255, 120, 180) : QColor(232, 84, 150);
    if (state == State::Down)
        pink = QColor(196, 56, 120);
    // Turns a centre line into a filled band of the given width with flat ends.
    auto band = [&](const QPainterPath& centre, double width) {
        QPainterPathStroker st;
        st.setWidth(width);
        st.setCapStyle(Qt::FlatCap);
        st.setJoinStyle(Qt::RoundJoin);
        return st.createStroke(centre);
    };
    // the tail going down to the left, under the loop
    QPainterPath tailLeft;
    tailLeft.moveTo(24, 24);
    tailLeft.cubicTo(20, 32, 14, 38, 9, 44);
    // the loop and the tail to the right
    QPainterPath loop;
    loop.moveTo(13, 26);
    loop.cubicTo(6, 16, 10, 5, 20, 5);
    loop.cubicTo(30, 5, 34, 16, 27, 26);
    loop.cubicTo(24, 31, 27, 38, 31, 44);
    // The left tail is drawn first so that the loop's band covers it where they cross.
    const QPainterPath a = band(tailLeft, 7.5);
    const QPainterPath b = band(loop, 7.5);
    QLinearGradient g(0, 0, 40, 48);
    g.setColorAt(0, pink.lighter(135));
    g.setColorAt(0.5, pink);
    g.setColorAt(1, pink.darker(140));
    p.setPen(QPen(pink.darker(210), 0.9));
    p.setBrush(g);
    p.drawPath(a);
    p.drawPath(b);
    // satin highlight
    QPainterPathStroker hs;
    hs.setWidth(1.4);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 230, 240, 170));
    QPainterPath hl;
    hl.moveTo(12, 22);
    hl.cubicTo(8, 14, 12, 7, 19, 7);
    p.drawPath(hs.createStroke(hl));
    // tail ends cut straight above the slot's lip
    p.setBrush(palette::kWell);
    // Undoing the shift keeps the strip's x range fixed while its top, at 46.5 + shift, moves with
    // the tails, so their ends are cut 1.5 px above the bottom in either position.
    p.translate(-shift, -shift);
    p.drawRect(QRectF(0, 46.5 + shift, 40, 3));
    p.end();
    return img.convertToFormat(QImage::Format_RGB32);
}

// One button: asset name, pixel size, corner radius, colour scheme, label lines, font face and
// size, backdrop colour, gap between label lines and whether it is saved as JPEG.
struct ButtonDesign {
    const char* name;
    QSize size;
    double radius;
    const Scheme* scheme;
    QStringList lines;
    Face face;
    double pixelSize;
    QColor corner;
    double lineGap;
    bool jpeg;
};

} // namespace

void drawButtons(Output& out)
{
    const QColor well = palette::kWell;
    const QColor plumWell(80, 10, 46);
    const QColor oval(226, 232, 242);
    const QColor panel(234, 238, 245);  // the main window's light panel behind the search button
    // Each name has to be unique, since addAsset throws on a repeated asset name.
    const ButtonDesign designs[] = {
        {"search", {160, 39}, 19.5, &kBlue, {"SEARCH & DISPLAY"}, Face::SansBold, 12, panel, 0, false},
        {"journal", {80, 39}, 9, &kBlue, {"DREAM", "JOURNAL"}, Face::SansCondBold, 11, well, 3, false},
        {"goodies", {68, 36}, 9, &kBlue, {"OTHER", "GOODIES"}, Face::SansCondBold, 10, well, 3, false},
        {"close", {65, 16}, 6, &kRed, {"CLOSE  \u2715"}, Face::SansBold, 9, well, 0, true},
        {"credits", {159, 30}, 15, &kBlue, {"CREDITS"}, Face::SansBold, 13, oval, 0, false},
        {"information-close", {65, 17}, 6, &kRed, {"CLOSE  \u2715"}, Face::SansBold, 9, well, 0, true},
        {"topic-howwhy", {99, 27}, 7, &kSilver, {"HOW & WHY", "WE DREAM"}, Face::LibNarrowBold, 10.5, well, 1.5, false},
        {"topic-interpreting", {99, 27}, 7, &kSilver, {"DREAM", "INTERPRETING"}, Face::LibNarrowBold, 10.5, well, 1.5, false},
        {"topic-analysis", {99, 27}, 7, &kSilver, {"DREAM", "ANALYSIS"}, Face::LibNarrowBold, 10.5, well, 1.5, false},
        {"topic-freud", {99, 27}, 7, &kSilver, {"SIGMUND", "FREUD"}, Face::LibNarrowBold, 10.5, well, 1.5, false},
        {"topic-sleep", {99, 27}, 7, &kSilver, {"SLEEP", "CYCLE"}, Face::LibNarrowBold, 10.5, well, 1.5, false},
        {"topic-colors", {99, 27}, 7, &kSilver, {"COLORS"}, Face::LibNarrowBold, 13, well, 0, false},
        {"donation-info", {65, 16}, 6, &kPlum, {"INFO"}, Face::SansBold, 9, plumWell, 0, false},
        {"donation-close", {65, 16}, 6, &kPlum, {"CLOSE  \u2715"}, Face::SansBold, 9, plumWell, 0, false},
    };
    const std::pair<State, const char*> states[] = {
        {State::Normal, "normal"}, {State::Hover, "hover"}, {State::Down, "down"}};
    for (const ButtonDesign& b : designs) {
        // The font is built once per design and shared by its three states.
        const QFont f = font(b.face, b.pixelSize);
        for (const auto& [state, stateName] : states) {
            const QImage pic = buttonPicture(b.size, b.radius, *b.scheme, state, b.lines, f, b.corner, b.lineGap);
            const QString name = QStringLiteral("buttons/%1/%2").arg(QLatin1String(b.name), QLatin1String(stateName));
            // Only the close buttons of the main and information windows are saved as JPEG, at
            // quality 90; all others are PNG.
            if (b.jpeg)
                out.addAsset(name, "images/" + name + ".jpg", jpegBytes(pic, 90));
            else
                out.addAsset(name, "images/" + name + ".png", pngBytes(pic));
        }
    }
    // The ribbon adds three more assets, for 45 in all.
    for (const auto& [state, stateName] : states) {
        const QString name = QStringLiteral("buttons/ribbon/%1").arg(QLatin1String(stateName));
        out.addAsset(name, "images/" + name + ".png", pngBytes(ribbonPicture(state)));
    }
}

} // namespace art
