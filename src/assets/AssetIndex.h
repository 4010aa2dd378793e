#pragma once
// The program's pictures by name. They are compiled in as Qt resources
// (":/art/<name>") from the files under assets/, which tools/artgen draws.
//
// Names
//   splash                         460 x 297, the start-up picture
//   main/background                780 x 520, main window (top 470 rows shown;
//                                  key colour RGB(86, 89, 92) outside)
//   main/carrier                   its shape data (24-bit bitmap, see ShapeData.h)
//   information/background         960 x 680, information page (key colour
//                                  RGB(86, 89, 92) outside the frame)
//   information/carrier
//   donation/background            720 x 514, donation page (key colour
//                                  RGB(8, 8, 8) outside the ribbon)
//   donation/carrier
//
//   buttons/<button>/normal|hover|down   three pictures of one size each:
//     main window:        search 160x39, journal 80x39, goodies 68x36,
//                         close 65x16 (JPEG), ribbon 40x48
//     information page:   credits 159x30, information-close 65x17 (JPEG),
//                         topic-howwhy, topic-interpreting, topic-analysis,
//                         topic-freud, topic-sleep, topic-colors (99x27 each)
//     donation page:      donation-info 65x16, donation-close 65x16
//
//   msgbox/iconstrip               192 x 16, 8-bit indexed: twelve 16 x 16
//                                  pictures, key colour RGB(0, 255, 0):
//                                  1 error, 2 warning, 3 information,
//                                  4 question, 5 persons, 6 keys, 7 search,
//                                  8 tools, 9 close (frame), 10 close (orange),
//                                  11 close (pressed), 12 plain box
//   toolbar/<action>               16 x 16 with alpha, see toolbarNames()
//   icons/<window>/16, icons/<window>/32   window icons: main, journal,
//                                  credits, about
//
// Unknown names give a null image and empty bytes.

#include <QByteArray>
#include <QImage>
#include <QRgb>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstddef>

namespace assets {

// Key colours: pixels of this colour are outside the window.
inline constexpr QRgb kMainKey = 0xFF56595C;         // RGB(86, 89, 92), main and information
inline constexpr QRgb kDonationKey = 0xFF080808;     // RGB(8, 8, 8)
inline constexpr QRgb kIconStripKey = 0xFF00FF00;    // RGB(0, 255, 0)

// Sizes in bytes of the region data inside the three carriers.
inline constexpr std::size_t kMainShapeBytes = 4928;
inline constexpr std::size_t kInformationShapeBytes = 688;
inline constexpr std::size_t kDonationShapeBytes = 11600;

// Pictures in the icon strip and their size.
inline constexpr int kIconStripCount = 12;
inline constexpr int kIconSize = 16;

// Every name, sorted.
QStringList names();

bool contains(QStringView name);

// The resource path of a name, ":/art/<name>".
QString path(QStringView name);

// The file's bytes as stored (PNG, JPEG or BMP).
QByteArray bytes(QStringView name);

// The decoded picture.
QImage image(QStringView name);

// Picture `index` (0 to 11) of the icon strip, still with its key colour.
QImage iconStripPicture(int index);

// The sixteen toolbar pictures' names in toolbar order: cut, copy, paste,
// delete, undo, bold, italic, underline, strikeout, fore colour, back
// colour, bullet, left, centre, right, print.
QStringList toolbarNames();

} // namespace assets
