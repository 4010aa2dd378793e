#pragma once
// Writes a QTextDocument as RTF that RTF readers back to WordPad and Word 97
// understand:
//
//   {\rtf1\ansi\ansicpg1252\deff0\uc1 {\fonttbl...}{\colortbl;...}
//    {\*\generator Dream Dictionary;}
//    [{\*\listtable...}{\*\listoverridetable...}] [{\*\ddbackcolor...}]
//    \pard\plain <paragraph settings> {<run format> text}... <mark format>\par
//    ...}
//
// Every paragraph starts with \pard\plain and ends with \par, every run of
// text is its own group. Characters outside ASCII are written as \uN?
// (signed 16-bit N, two of them for characters beyond the BMP). Bullets are
// written three ways at once: the list table (\ls1\ilvlN), its \listtext for
// readers without lists, and the older {\*\pn...} for readers that know only
// that. See FormatProperties.h for the document conventions.

#include <QByteArray>
#include <QColor>

#include <optional>

class QIODevice;
class QTextDocument;

namespace rtf {

// `background` is the whole box's background colour; it goes into our own
// ignorable group {\*\ddbackcolor\redR\greenG\blueB}.
QByteArray write(const QTextDocument& doc, std::optional<QColor> background = std::nullopt);

// The same, handed to `device` in chunks as it is made. Returns false when
// the device did not take every byte (its errorString() says why).
bool write(const QTextDocument& doc, QIODevice& device, std::optional<QColor> background = std::nullopt);

} // namespace rtf
