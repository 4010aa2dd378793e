#pragma once
// Reads RTF into a QTextDocument. The reader keeps text, bold, italic,
// underline, strike-through, font family, point size, fore and back colours,
// alignment, indents and bullets (see FormatProperties.h for how they are
// stored); everything else in the file is skipped. It reads only the bytes it
// is given: no file, link or picture a document names is ever opened.

#include <QByteArrayView>
#include <QColor>

#include <optional>

class QTextDocument;

namespace rtf {

struct ReadResult {
    // False when the bytes do not start like RTF; the document is then untouched.
    bool isRtf = false;
    // The box's background colour, when the file carries our {\*\ddbackcolor} group.
    std::optional<QColor> background;
};

// True when the bytes start with "{\rtf" (after an optional UTF-8 byte-order
// mark and white space).
bool looksLikeRtf(QByteArrayView bytes);

// Replaces the content of `into` with the RTF document in `bytes`. Damaged
// input is read as far as it makes sense; it never throws. The undo history
// of `into` is cleared.
ReadResult read(QByteArrayView bytes, QTextDocument& into);

} // namespace rtf
