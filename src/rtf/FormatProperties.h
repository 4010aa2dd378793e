#pragma once
// How RTF paragraph and list settings are kept in a QTextDocument, shared by
// the reader, the writer and the RichTextBox.
//
// Lengths: QTextDocument margins are in pixels at 96 DPI, RTF uses twips
// (1/1440 inch), so one pixel is 15 twips.
//
// A bullet paragraph is a block of a QTextList with a bullet style (disc,
// circle, square) and list indent 0. Its left margin is the RTF \li, where
// the text of every line starts; Qt draws the bullet left of it. Its RTF
// first-line indent (\fi, normally negative: the hanging indent that holds the
// bullet) does not apply to the text in Qt, so it is kept in the block
// property BulletFirstLineIndent and written back from there.

#include <QTextFormat>
#include <QTextListFormat>

namespace rtf {

inline constexpr double kTwipsPerPixel = 15.0;

// QTextBlockFormat property (int, twips): \fi of a bullet paragraph.
inline constexpr int BulletFirstLineIndent = QTextFormat::UserProperty + 0x5201;

// QTextListFormat property (int, 0-8): the RTF list level (\ilvl).
inline constexpr int ListLevel = QTextFormat::UserProperty + 0x5202;

// The hanging indent a new bullet gets, in twips.
inline constexpr int kDefaultBulletIndent = 360;

constexpr bool isBulletStyle(QTextListFormat::Style style)
{
    return style == QTextListFormat::ListDisc || style == QTextListFormat::ListCircle
        || style == QTextListFormat::ListSquare;
}

// The bullet shape Qt draws for a list level.
constexpr QTextListFormat::Style bulletStyleForLevel(int level)
{
    switch (level % 3) {
    case 1: return QTextListFormat::ListCircle;
    case 2: return QTextListFormat::ListSquare;
    default: return QTextListFormat::ListDisc;
    }
}

} // namespace rtf

namespace rtf {

// Our own ignorable RTF group that carries the whole box's background colour:
//   {\*\ddbackcolor\redR\greenG\blueB}
// Other readers skip it (the \* says so); we read it back into
// ReadResult::background.
inline constexpr char kBackColorWord[] = "ddbackcolor";

// What the writer puts in {\*\generator ...;}. The reader trusts files that
// carry it to spell bullets as lists and reads bullet-like text as text.
inline constexpr char kGeneratorName[] = "Dream Dictionary";

} // namespace rtf
