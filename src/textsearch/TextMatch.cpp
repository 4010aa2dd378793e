/*
 * Finds a needle in one line of text, with or without case, optionally only where it stands as a
 * whole word. A word character is a letter, digit, mark or underscore. Both searches skip any
 * match that touches a word character on either side and carry on past it.
 */
#include "textsearch/TextMatch.h"

namespace textsearch {

bool isWordCharacter(QChar c)
{
    return c.isLetterOrNumber() || c.isMark() || c == u'_';
}

namespace {

Qt::CaseSensitivity sensitivity(MatchOptions options)
{
    return options.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
}

// The match at [at, at + length) stands as a word of its own.
bool standsAlone(QStringView line, qsizetype at, qsizetype length)
{
    // For example, "cat" inside "concat" fails here, because the 'n' before it is a word
    // character.
    if (at > 0 && isWordCharacter(line.at(at - 1)))
        return false;
    const qsizetype end = at + length;
    return end >= line.size() || !isWordCharacter(line.at(end));
}

} // namespace

bool matchesAt(QStringView line, qsizetype at, QStringView needle, MatchOptions options)
{
    // An `at` that is out of range is rejected before any characters are read.
    if (needle.isEmpty() || at < 0 || at + needle.size() > line.size())
        return false;
    if (line.mid(at, needle.size()).compare(needle, sensitivity(options)) != 0)
        return false;
    return !options.wholeWords || standsAlone(line, at, needle.size());
}

qsizetype findForward(QStringView line, QStringView needle, qsizetype from, MatchOptions options)
{
    if (needle.isEmpty())
        return -1;
    // A negative `from` starts at 0; after a rejected match the search resumes one unit later, so
    // overlapping matches are still tried.
    for (qsizetype at = std::max<qsizetype>(from, 0);; ++at) {
        at = line.indexOf(needle, at, sensitivity(options));
        if (at < 0)
            return -1;
        if (!options.wholeWords || standsAlone(line, at, needle.size()))
            return at;
    }
}

qsizetype findBackward(QStringView line, QStringView needle, qsizetype before, MatchOptions options)
{
    if (needle.isEmpty())
        return -1;
    // The latest start whose match still ends by `before`: with a line of 10, a needle of 3 and
    // `before` of 20, the start is 7.
    qsizetype start = std::min(before, line.size()) - needle.size();
    while (start >= 0) {
        start = line.lastIndexOf(needle, start, sensitivity(options));
        if (start < 0)
            return -1;
        if (!options.wholeWords || standsAlone(line, start, needle.size()))
            return start;
        --start;
    }
    return -1;
}

} // namespace textsearch
