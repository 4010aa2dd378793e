/*
 * Builds every generated asset into one Output, and separately assembles contact sheets from an
 * assets folder that has already been written. drawEverything draws the splash and the three
 * window backgrounds. For each background it derives a shape carrier by checking that the non-key
 * pixels match the window outline exactly, then banding them into rectangles. It then lets the
 * button and icon generators add their assets, and finally writes a resource list of everything
 * added so far plus a desktop entry. composeReview reads the files back by relative path, so it
 * expects the layout drawEverything names.
 */
#include "Artwork.h"

#include "Backgrounds.h"
#include "Controls.h"
#include "Icons.h"
#include "Silhouettes.h"

#include "shape/ShapeData.h"

#include <QDirIterator>
#include <QFile>
#include <QPainter>

#include <cstring>
#include <initializer_list>
#include <stdexcept>

namespace art {

namespace {

// The shape-data carrier of a background: the banded region of its
// non-key pixels. The outline it was drawn from must come back unchanged.
QByteArray carrierOf(const QImage& background, QRgb key, const Mask& outline, const char* window)
{
    // The masks differ if any pixel outside the outline is not exactly the key colour, or any
    // pixel inside happens to be it. So the key passed in must be the one applyKey used on that
    // background.
    const Mask drawn = maskOfNonKey(background, key);
    if (drawn.cells != outline.cells)
        throw std::runtime_error(std::string("the drawing leaks out of its outline: ") + window);
    // The mask becomes horizontal bands of rectangles before encoding. An empty optional from
    // encodeShape is turned into an exception, so nothing is added for that window.
    const shape::Rects rects = shape::bandsFromMask(drawn.width, drawn.height, drawn.cells);
    const std::optional<shape::Bytes> bmp = shape::encodeShape(rects);
    if (!bmp)
        throw std::runtime_error(std::string("cannot encode the outline of ") + window);
    // Copies the encoded bytes into a QByteArray; the size is cast because qsizetype is signed.
    return QByteArray(reinterpret_cast<const char*>(bmp->data()), static_cast<qsizetype>(bmp->size()));
}

// Lists every asset added so far as an alias under the /art prefix, so a picture is addressed as
// :/art/<name> and resolves to its relative file path.
QByteArray qrcOf(const Output& out)
{
    QByteArray qrc = "<!DOCTYPE RCC>\n<!-- Written by dd_artgen: the program's pictures by name. -->\n"
                     "<RCC version=\"1.0\">\n<qresource prefix=\"/art\">\n";
    // Names and paths are inserted into the XML as they are, so they must not contain characters
    // that need escaping there.
    for (const auto& [name, path] : out.assets())
        qrc += "    <file alias=\"" + name.toUtf8() + "\">" + path.toUtf8() + "</file>\n";
    qrc += "</qresource>\n</RCC>\n";
    return qrc;
}

// A freedesktop desktop entry whose Exec and Icon name the installed program and the dreamdict
// icon whose hicolor sizes the icon sheet shows.
const char* const kDesktopEntry = "[Desktop Entry]\n"
                                  "Type=Application\n"
                                  "Name=Dream Dictionary\n"
                                  "GenericName=Dream Dictionary\n"
                                  "Comment=Look up what the symbols of your dreams mean and keep a dream journal\n"
                                  "Exec=dreamdict\n"
                                  "Icon=dreamdict\n"
                                  "Terminal=false\n"
                                  "Categories=Utility;\n"
                                  "Keywords=dream;dictionary;journal;sleep;\n";

} // namespace

Output drawEverything()
{
    // Order matters at the end: qrcOf lists only the assets present when it runs, so it must
    // follow every addAsset, including those made by drawButtons and drawIcons.
    Output out;
    out.addAsset("splash", "images/splash.png", pngBytes(splashPicture()));

    const QImage main = mainBackground();
    out.addAsset("main/background", "images/main/background.png", pngBytes(main));
    // The grey key 0xFF56595C must equal kGreyKey in the background code; the donation page uses
    // the black key instead.
    out.addAsset("main/carrier", "images/main/carrier.bmp", carrierOf(main, 0xFF56595C, mainOutline(), "main"));

    const QImage info = informationBackground();
    out.addAsset("information/background", "images/information/background.png", pngBytes(info));
    out.addAsset("information/carrier", "images/information/carrier.bmp",
                 carrierOf(info, 0xFF56595C, informationOutline(), "information"));

    const QImage donation = donationBackground();
    out.addAsset("donation/background", "images/donation/background.png", pngBytes(donation));
    out.addAsset("donation/carrier", "images/donation/carrier.bmp",
                 carrierOf(donation, 0xFF080808, donationOutline(), "donation"));

    drawButtons(out);
    drawIcons(out);

    out.add("images.qrc", qrcOf(out));
    out.add("dreamdict.desktop", QByteArray(kDesktopEntry));
    return out;
}

// --- contact sheets -------------------------------------------------------------

namespace {

// Light and dark 8-pixel tiles behind the sheet, so transparent parts of a picture stay visible.
// Since x and y step by 8, ((x + y) / 8) % 2 alternates tile by tile. For example, the tile at (8,
// 0) gets grey 200 and the one at (16, 0) gets 232.
QImage checker(int w, int h)
{
    QImage img(w, h, QImage::Format_ARGB32);
    QPainter p(&img);
    for (int y = 0; y < h; y += 8)
        for (int x = 0; x < w; x += 8)
            p.fillRect(x, y, 8, 8, ((x + y) / 8) % 2 ? QColor(200, 200, 204) : QColor(232, 232, 236));
    return img;
}

// Lays pictures out left to right in rows, starting at (10, 30) so the first label has room above
// it.
struct Sheet {
    QImage img;
    // x is where the next picture goes, y the top of the current row, and rowHeight the tallest
    // picture in that row so far.
    int x = 10, y = 30, rowHeight = 0;
    explicit Sheet(int w, int h) : img(checker(w, h)) {}
    void put(const QImage& pic, const QString& label, int scale)
    {
        // Nearest-neighbour scaling keeps pixels hard-edged, e.g. a 16 by 16 icon at scale 4
        // becomes 64 by 64 with 4-pixel blocks.
        const QImage big = pic.scaled(pic.width() * scale, pic.height() * scale, Qt::IgnoreAspectRatio,
                                      Qt::FastTransformation);
        // Wraps before drawing when the picture plus a 10-pixel margin would pass the right edge.
        // Rows are 28 pixels apart, which leaves room for the label drawn 6 pixels above each
        // picture. A picture wider than the sheet is still drawn and cut off.
        if (x + big.width() + 10 > img.width()) {
            x = 10;
            y += rowHeight + 28;
            rowHeight = 0;
        }
        QPainter p(&img);
        p.drawImage(x, y, big);
        p.setPen(Qt::black);
        p.setFont(font(Face::Sans, 11));
        p.drawText(x, y - 6, label);
        // Advances by at least 60 pixels plus a 14-pixel gap, so the label of a small picture has
        // some width of its own.
        x += std::max(big.width(), 60) + 14;
        rowHeight = std::max(rowHeight, big.height());
    }
    // Forces a new row with the same 28-pixel gap as an automatic wrap.
    void newline()
    {
        x = 10;
        y += rowHeight + 28;
        rowHeight = 0;
    }
};

} // namespace

void composeReview(const QString& assets, const QString& folder)
{
    // Fonts are loaded first because every label is drawn with font(Face::Sans, 11).
    loadFonts();
    // Reads a picture relative to the assets folder and throws if it is missing or unreadable,
    // which ends the whole review.
    auto load = [&](const QString& rel) {
        QImage i(assets + QLatin1Char('/') + rel);
        if (i.isNull())
            throw std::runtime_error("cannot read " + rel.toStdString());
        return i;
    };
    {
        Sheet s(1780, 1300);
        s.put(load("images/main/background.png"), "main/background", 1);
        s.put(load("images/information/background.png"), "information/background", 1);
        s.newline();
        s.put(load("images/donation/background.png"), "donation/background", 1);
        s.put(load("images/splash.png"), "splash", 1);
        s.img.save(folder + "/sheet-backgrounds.png");
    }
    {
        // The windows as they will look, with their buttons in place.
        struct Placed {
            const char* button;
            int x, y;
        };
        // Crops a window background to the window's size and draws each listed button at its
        // position. The button named by hover uses its hover picture and the rest use normal; an
        // empty hover name matches none. Each button picture is looked up as PNG first, then JPEG.
        auto mock = [&](const char* window, int w, int h, std::initializer_list<Placed> buttons, const char* hover) {
            // The crop can be smaller than the background itself, e.g. 780 by 470 for the main
            // window, whose background is drawn 780 by 520.
            QImage bg = load(QString("images/%1/background.png").arg(window)).copy(0, 0, w, h);
            QPainter p(&bg);
            for (const Placed& b : buttons) {
                const char* state = std::strcmp(b.button, hover) == 0 ? "hover" : "normal";
                QString file = QString("images/buttons/%1/%2.png").arg(b.button, state);
                if (!QFile::exists(assets + "/" + file))
                    file = QString("images/buttons/%1/%2.jpg").arg(b.button, state);
                p.drawImage(b.x, b.y, load(file));
            }
            return bg;
        };
        Sheet s(1780, 1300);
        // These positions line up with slots painted in the backgrounds, e.g. the ribbon at (32,
        // 72) sits in the main window's 40 by 48 slot at the same corner.
        s.put(mock("main", 780, 470,
                   {{"ribbon", 32, 72}, {"close", 704, 80}, {"goodies", 544, 88}, {"journal", 160, 88},
                    {"search", 416, 216}},
                   "search"),
              "main window", 1);
        s.put(mock("information", 953, 680,
                   {{"topic-howwhy", 59, 95}, {"topic-interpreting", 162, 95}, {"topic-analysis", 265, 95},
                    {"topic-freud", 591, 95}, {"topic-sleep", 694, 95}, {"topic-colors", 797, 95},
                    {"information-close", 838, 56}, {"credits", 397, 600}},
                   "topic-freud"),
              "information page", 1);
        s.newline();
        s.put(mock("donation", 720, 514, {{"donation-info", 552, 150}, {"donation-close", 626, 150}}, ""),
              "donation page", 1);
        s.img.save(folder + "/sheet-windows.png");
    }
    {
        Sheet s(1500, 1400);
        // Every subfolder of images/buttons counts as one button. They are sorted by path so the
        // order is stable, and each gets one row with its three states at double size.
        QDirIterator it(assets + "/images/buttons", QDir::Dirs | QDir::NoDotAndDotDot);
        QStringList buttons;
        while (it.hasNext())
            buttons << it.next();
        buttons.sort();
        for (const QString& b : buttons) {
            const QString name = QFileInfo(b).fileName();
            for (const char* state : {"normal", "hover", "down"}) {
                QString file = b + "/" + state + ".png";
                if (!QFile::exists(file))
                    file = b + "/" + state + ".jpg";
                s.put(QImage(file), name + " " + state, 2);
            }
            s.newline();
        }
        s.img.save(folder + "/sheet-buttons.png");
    }
    {
        Sheet s(1500, 1100);
        s.put(load("images/msgbox/iconstrip.bmp"), "msgbox/iconstrip x6", 6);
        s.newline();
        // Sixteen 16-pixel toolbar icons side by side with 4-pixel gaps: 16 * 16 + 15 * 4 = 316
        // pixels wide, with icon i starting at 20 * i.
        QImage toolbar(16 * 16 + 15 * 4, 16, QImage::Format_ARGB32);
        // Filled transparent because a freshly constructed QImage has uninitialised pixels.
        toolbar.fill(Qt::transparent);
        {
            QPainter p(&toolbar);
            int i = 0;
            for (const char* a : {"cut", "copy", "paste", "delete", "undo", "bold", "italic", "underline",
                                  "strikeout", "forecolor", "backcolor", "bullet", "left", "center", "right",
                                  "print"})
                p.drawImage(20 * i++, 0, load(QString("images/toolbar/") + a + ".png"));
        }
        s.put(toolbar, "toolbar x5", 5);
        s.newline();
        for (const char* w : {"main", "journal", "credits", "about"}) {
            s.put(load(QString("icons/") + w + "/32.png"), QString(w) + " 32 x4", 4);
            s.put(load(QString("icons/") + w + "/16.png"), QString(w) + " 16 x4", 4);
        }
        s.newline();
        // The hicolor sizes are shown unscaled so their real sizes can be compared.
        for (int n : {16, 22, 24, 32, 48, 64, 128, 256})
            s.put(load(QString("icons/hicolor/%1x%1/apps/dreamdict.png").arg(n)), QString::number(n), 1);
        s.img.save(folder + "/sheet-icons.png");
    }
}

} // namespace art
