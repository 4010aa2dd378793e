#pragma once
// The screen and the app, in the units the windows use.

#include <QSize>
#include <QString>
#include <QStringList>

namespace platform {

// Twips per pixel: 1440 / the screen's logical DPI (15 at 96 DPI).
double twipsPerPixelX();
double twipsPerPixelY();

// The primary screen's size.
QSize screenSizePixels();
double screenWidthTwips();
double screenHeightTwips();

// The names of the installed font families.
QStringList fontNames();

// Maps the font names the windows use (Arial, Times New Roman, Verdana,
// Georgia, MS Sans Serif) to the metric-compatible fonts installed here.
void installFontSubstitutes();

// The folder that holds the program file, symbolic links resolved: the
// app folder where the data files are read.
QString appPath();

} // namespace platform
