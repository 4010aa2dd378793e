#include "Screen.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>

namespace platform {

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
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry().size() : QSize(1024, 768);
}

double screenWidthTwips()
{
    return screenSizePixels().width() * twipsPerPixelX();
}

double screenHeightTwips()
{
    return screenSizePixels().height() * twipsPerPixelY();
}

QStringList fontNames()
{
    return QFontDatabase::families();
}

QString appPath()
{
    return QCoreApplication::applicationDirPath();
}

} // namespace platform
