#pragma once
// Finding a piece of text in a line of text, as an editor's Find does: with
// or without letter case, and whole words only or anywhere.
//
// A line here is one paragraph's text; matches never span paragraphs.
// Positions and lengths are in UTF-16 code units of the line.

#include <QString>
#include <QStringView>

namespace textsearch {

struct MatchOptions {
    bool matchCase = false;
    // The match may not continue a word on either side: the characters just
    // before and after it are not word characters (see isWordCharacter).
    bool wholeWords = false;
};

// Letters, digits, combining marks and the underscore.
bool isWordCharacter(QChar c);

// Whether `needle` occurs in `line` at `at` under `options`.
bool matchesAt(QStringView line, qsizetype at, QStringView needle, MatchOptions options);

// The first match that starts at or after `from`; -1 when there is none.
// An empty needle never matches.
qsizetype findForward(QStringView line, QStringView needle, qsizetype from, MatchOptions options);

// The last match that ends at or before `before`; -1 when there is none.
qsizetype findBackward(QStringView line, QStringView needle, qsizetype before, MatchOptions options);

} // namespace textsearch
