#pragma once
// The screen and the app, in the units the windows use.

#include "platform/window/ScreenGeometry.h"

#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

namespace platform {

// Twips per pixel: 1440 / the screen's logical DPI (15 at 96 DPI).
double twipsPerPixelX();
double twipsPerPixelY();

// The primary monitor's size, in logical pixels and in twips.
QSize screenSizePixels();
double screenWidthTwips();
double screenHeightTwips();

// The monitors, in logical pixels. The primary monitor's own rectangle (its
// position too: a primary monitor at the right of another starts at that
// one's width); the monitor a rectangle belongs to; and the part of that
// monitor that windows may use, less the panels and docks the window
// manager keeps free (_NET_WORKAREA).
QRect primaryMonitorRect();
QRect monitorFor(const QRect& logical);
QRect workAreaFor(const QRect& logical);

// How the monitor at a point maps logical to device pixels: at a logical
// point, or at a device point (the X server's coordinates). Off any
// monitor, the primary's.
PixelMapping pixelMappingAtLogical(QPoint logical);
PixelMapping pixelMappingAtDevice(QPoint device);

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
