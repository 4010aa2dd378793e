#pragma once
// Helpers for the RTF tests: read a small RTF text and describe what ended up
// in the document as short strings that test tables can spell out.

#include "rtf/RtfReader.h"

#include <QString>
#include <QTextBlock>
#include <QTextDocument>

#include <memory>
#include <ostream>
#include <string>
#include <string_view>

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace rtftest {

inline QByteArray bytes(std::string_view s)
{
    return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
}

// Reads into a new document whose default font is Arial 12 pt.
std::unique_ptr<QTextDocument> readRtf(std::string_view rtf, rtf::ReadResult* result = nullptr);

// The text as stored: paragraphs joined by '\n', line breaks (U+2028) and
// no-break spaces left as they are.
QString rawText(const QTextDocument& doc);

// "b i u s fg=#rrggbb bg=#rrggbb", only what is set; "plain" when nothing is.
QString styleOf(const QTextCharFormat& f);
// "Family 12pt".
QString fontOf(const QTextCharFormat& f);
// "left|right|center|justify [li=N] [ri=N] [fi=N] [bullet level=N]", lengths in twips.
QString paragraphOf(const QTextBlock& block);

// The format of the first character of the first occurrence of `word`;
// records a test failure when the word is missing.
QTextCharFormat formatOf(const QTextDocument& doc, const QString& word);

// Everything the round trip must keep, one line per paragraph: paragraph
// settings, the paragraph mark's format, then each run of equally formatted text.
QString describe(const QTextDocument& doc);

// The contents of a file under the source tree (DD_SOURCE_DIR), or an empty
// array with a test failure.
QByteArray sourceFile(const QString& relativePath);

} // namespace rtftest
