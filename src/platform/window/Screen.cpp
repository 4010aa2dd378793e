#include "platform/window/Screen.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFont>
#include <QPixmapCache>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>

#include <vector>

namespace platform {

namespace {

// Kilobytes: room for the bevels of every button of all the windows at once.
constexpr int kDrawingCacheKb = 512;

} // namespace

namespace {

double twipsPerPixelFor(double dpi)
{
    return dpi > 0 ? 1440.0 / dpi : 15.0;
}

} // namespace

double twipsPerPixelX()
{
    const QScreen* s = QGuiApplication::primaryScreen();
    return twipsPerPixelFor(s ? s->logicalDotsPerInchX() : 96.0);
}

double twipsPerPixelY()
{
    const QScreen* s = QGuiApplication::primaryScreen();
    return twipsPerPixelFor(s ? s->logicalDotsPerInchY() : 96.0);
}

QSize screenSizePixels()
{
    return primaryMonitorRect().size();
}

QRect primaryMonitorRect()
{
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry() : QRect(0, 0, 1024, 768);
}

namespace {

// The screen a logical rectangle belongs to, or null when there are none.
const QScreen* screenFor(const QRect& logical)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    std::vector<QRect> rects;
    rects.reserve(size_t(screens.size()));
    for (const QScreen* s : screens)
        rects.push_back(s->geometry());
    const int i = monitorOf(logical, rects);
    return i >= 0 ? screens.at(i) : QGuiApplication::primaryScreen();
}

PixelMapping mappingOf(const QScreen* s)
{
    return s ? PixelMapping{s->geometry().topLeft(), s->devicePixelRatio()} : PixelMapping{};
}

} // namespace

QRect monitorFor(const QRect& logical)
{
    const QScreen* s = screenFor(logical);
    return s ? s->geometry() : primaryMonitorRect();
}

QRect workAreaFor(const QRect& logical)
{
    const QScreen* s = screenFor(logical);
    return s ? s->availableGeometry() : primaryMonitorRect();
}

PixelMapping pixelMappingAtLogical(QPoint logical)
{
    return mappingOf(screenFor(QRect(logical, QSize(1, 1))));
}

PixelMapping pixelMappingAtDevice(QPoint device)
{
    for (const QScreen* s : QGuiApplication::screens()) {
        const PixelMapping m = mappingOf(s);
        if (toDevice(s->geometry(), m).contains(device))
            return m;
    }
    return mappingOf(QGuiApplication::primaryScreen());
}

double screenWidthTwips()
{
    return screenSizePixels().width() * twipsPerPixelX();
}

double screenHeightTwips()
{
    return screenSizePixels().height() * twipsPerPixelY();
}

namespace {

FontListSource& screenFontSource()
{
    static FontListSource source;
    return source;
}

// The installed families are read once: the font database does not change
// while the program runs, and asking it again costs as much as the first time.
const QStringList& installedFonts()
{
    static const QStringList installed = QFontDatabase::families();
    return installed;
}

} // namespace

int FontCount()
{
    return int(screenFontSource() ? screenFontSource()().size() : installedFonts().size());
}

QString Fonts(int index)
{
    const QStringList names = screenFontSource() ? screenFontSource()() : installedFonts();
    return index >= 0 && index < names.size() ? names.at(index) : QString();
}

void setScreenFontSource(FontListSource source)
{
    screenFontSource() = std::move(source);
}

void limitDrawingCaches()
{
    QPixmapCache::setCacheLimit(kDrawingCacheKb);
}

void installFontSubstitutes()
{
    QFont::insertSubstitutions(QStringLiteral("Arial"), {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Times New Roman"),
                               {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")});
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Verdana"), {QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Georgia"), {QStringLiteral("DejaVu Serif")});
}

QString appPath()
{
    // The folder of the program file itself, with every symbolic link
    // resolved: started as /usr/bin/dreamdict (a link), the data files are
    // still beside the real program in its own folder.
    const QString program = QCoreApplication::applicationFilePath();
    const QString real = QFileInfo(program).canonicalFilePath();
    return QFileInfo(real.isEmpty() ? program : real).absolutePath();
}

} // namespace platform
