#pragma once
// The screen and the app, in the units the windows use.

#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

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

// The screen font list as the windows read it: FontCount names, at indexes
// 0 to FontCount - 1; an index outside that range gives an empty name.
int FontCount();
QString Fonts(int index);
// Replaces the installed fonts in FontCount and Fonts: each call of either
// asks the source (tests give a fixed list here); an empty source brings
// back the installed fonts.
using FontListSource = std::function<QStringList()>;
void setScreenFontSource(FontListSource source);

// Maps the font names the windows use (Arial, Times New Roman, Verdana,
// Georgia, MS Sans Serif) to the metric-compatible fonts installed here.
void installFontSubstitutes();

// Bounds Qt's shared cache of drawn pieces (button bevels and the like).
// Every balloon box brings new buttons whose colours make new cache keys, so
// at Qt's default limit of 10 MB the cache grows box after box for a long
// time; this program's windows need far less.
void limitDrawingCaches();

// The folder that holds the program file, symbolic links resolved: the
// app folder where the data files are read.
QString appPath();

} // namespace platform
