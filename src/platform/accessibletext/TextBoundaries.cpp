#include "platform/accessibletext/TextBoundaries.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace platform::accessibletext {

namespace {

void normalise(std::vector<int>& bounds, int length)
{
    bounds.push_back(0);
    bounds.push_back(length);
    std::erase_if(bounds, [length](int b) { return b < 0 || b > length; });
    std::sort(bounds.begin(), bounds.end());
    bounds.erase(std::unique(bounds.begin(), bounds.end()), bounds.end());
}

// Boundaries the toolkit's finder reports, kept when the reason matches.
// The finder is asked at most once per code unit and must move forward.
std::vector<int> finderBoundaries(const QString& text, QTextBoundaryFinder::BoundaryType type,
                                  QTextBoundaryFinder::BoundaryReasons wanted)
{
    std::vector<int> bounds;
    QTextBoundaryFinder finder(type, text);
    int last = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const qsizetype next = finder.toNextBoundary();
        if (next <= last || next > text.size())
            break;
        last = int(next);
        if (!wanted || (finder.boundaryReasons() & wanted))
            bounds.push_back(last);
    }
    return bounds;
}

// Word starts: where a run of letters or digits begins. What lies between
// two words (spaces, punctuation) belongs to the word before it, as a
// reader stepping word by word expects; what comes before the first word
// is a unit of its own.
std::vector<int> wordStarts(const QString& text)
{
    std::vector<int> bounds;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Word, text);
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const qsizetype next = finder.toNextBoundary();
        if (next <= start || next > text.size())
            break;
        // [start, next) is an item of the finder: a word when it holds a
        // letter or a digit.
        const bool word = std::any_of(text.begin() + start, text.begin() + next,
                                      [](QChar c) { return c.isLetterOrNumber(); });
        if (word)
            bounds.push_back(int(start));
        start = next;
    }
    return bounds;
}

std::vector<int> paragraphStarts(const QString& text)
{
    std::vector<int> bounds;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text.at(i) == u'\n' || text.at(i) == QChar::ParagraphSeparator || text.at(i) == QChar::LineSeparator)
            bounds.push_back(int(i + 1));
    return bounds;
}

} // namespace

TextUnits::TextUnits(QString text, std::vector<int> lineStarts) : m_text(std::move(text)), m_lineStarts(std::move(lineStarts))
{
}

const std::vector<int>& TextUnits::boundaries(Unit unit) const
{
    const int i = int(unit);
    if (m_known[i])
        return m_bounds[i];
    std::vector<int> b;
    switch (unit) {
    case Unit::Character:
        b = finderBoundaries(m_text, QTextBoundaryFinder::Grapheme, {});
        break;
    case Unit::Word:
        b = wordStarts(m_text);
        break;
    case Unit::Sentence:
        b = finderBoundaries(m_text, QTextBoundaryFinder::Sentence, {});
        break;
    case Unit::Line:
        // Shown lines, and the paragraphs' starts too: a line never runs
        // over a line break whatever the layout said.
        b = m_lineStarts;
        for (int p : paragraphStarts(m_text))
            b.push_back(p);
        break;
    case Unit::Paragraph:
        b = paragraphStarts(m_text);
        break;
    case Unit::All:
        break;
    }
    normalise(b, length());
    m_bounds[i] = std::move(b);
    m_known[i] = true;
    return m_bounds[i];
}

Span TextUnits::segment(const std::vector<int>& bounds, int offset, bool emptyAtEnd) const
{
    const int n = length();
    if (offset < 0 || offset > n)
        return {-1, -1};
    if (n == 0)
        return {0, 0};
    if (offset == n) {
        if (emptyAtEnd)
            return {n, n};
        // bounds holds 0 and n, and n > 0: at least two entries.
        return {bounds[bounds.size() - 2], n};
    }
    // The last boundary at or before the offset, and the one after it.
    auto next = std::upper_bound(bounds.begin(), bounds.end(), offset);
    return {*(next - 1), *next};
}

Span TextUnits::at(int offset, Unit unit) const
{
    const int n = length();
    bool emptyAtEnd = false;
    if (unit == Unit::Character)
        emptyAtEnd = true;
    else if ((unit == Unit::Line || unit == Unit::Paragraph) && n > 0) {
        const QChar last = m_text.at(n - 1);
        emptyAtEnd = last == u'\n' || last == QChar::ParagraphSeparator || last == QChar::LineSeparator;
    }
    return segment(boundaries(unit), offset, emptyAtEnd);
}

Span TextUnits::before(int offset, Unit unit) const
{
    const Span here = at(offset, unit);
    if (here.start < 0)
        return here;
    if (here.start == 0)
        return {0, 0};
    const Span previous = at(here.start - 1, unit);
    return previous;
}

Span TextUnits::after(int offset, Unit unit) const
{
    const Span here = at(offset, unit);
    if (here.start < 0)
        return here;
    const int n = length();
    if (here.end >= n)
        return {n, n};
    return at(here.end, unit);
}

Span TextUnits::run(int offset, const std::vector<int>& runStarts) const
{
    std::vector<int> b = runStarts;
    normalise(b, length());
    return segment(b, offset, false);
}

} // namespace platform::accessibletext
