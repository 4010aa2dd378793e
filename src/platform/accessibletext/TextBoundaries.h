#pragma once
// Where the units of a text begin and end, as assistive tools ask for them:
// the character, word, sentence, line or paragraph at an offset, the one
// before it and the one after it, and the run of equal attributes.
//
// Offsets count UTF-16 code units, as the toolkit's strings do. Every answer
// is a span [start, end) inside the text, found by a binary search over
// boundaries listed once (at most one per code unit plus the end), so no
// question can make the answer loop, and every unit at an offset inside the
// text holds that offset: it is never empty, so a caller stepping from one
// unit to the next always moves on and never drops a character.

#include <QString>

#include <vector>

namespace platform::accessibletext {

enum class Unit {
    Character, // a grapheme: a letter with its accents, a surrogate pair
    Word,      // a word with the spaces and punctuation after it, up to the next word
    Sentence,  // a sentence with the spaces after it
    Line,      // a line as shown, with its line break
    Paragraph, // up to and with a line break
    All,       // the whole text
};

struct Span {
    int start = 0;
    int end = 0;
    bool empty() const { return end <= start; }
    bool operator==(const Span&) const = default;
};

// The text and where its shown lines begin. Without line starts (a one-line
// box, a text not laid out yet) lines are the paragraphs.
class TextUnits {
public:
    explicit TextUnits(QString text, std::vector<int> lineStarts = {});

    int length() const { return int(m_text.size()); }
    const QString& text() const { return m_text; }

    // The unit that holds the offset. At the end of the text: the last unit,
    // so that the word or line the caret stands after is what is read; an
    // empty span there for a character, and for a line or paragraph when
    // the text ends with a line break (the caret is on an empty last line).
    // An offset outside [0, length] answers an empty span at -1.
    Span at(int offset, Unit unit) const;
    // The unit just before the one at the offset (empty at 0 when none).
    Span before(int offset, Unit unit) const;
    // The unit just after the one at the offset (empty at the end when none).
    Span after(int offset, Unit unit) const;

    // A run of equal attributes: runStarts are the offsets where attributes
    // change (any order, duplicates and offsets outside the text allowed).
    // The run at the end of a non-empty text is the last run; runs are
    // empty only in an empty text.
    Span run(int offset, const std::vector<int>& runStarts) const;

private:
    const std::vector<int>& boundaries(Unit unit) const;
    Span segment(const std::vector<int>& bounds, int offset, bool emptyAtEnd) const;

    QString m_text;
    std::vector<int> m_lineStarts;
    // Boundaries of each unit, computed on first use: sorted, unique, with 0
    // and the length.
    mutable std::vector<int> m_bounds[6];
    mutable bool m_known[6] = {};
};

} // namespace platform::accessibletext
