#include "SpellWords.h"

namespace textsearch {

namespace {

bool isLetter(QChar c)
{
    return c.isLetter() || c.isMark();
}

bool isApostrophe(QChar c)
{
    return c == u'\'' || c == u'\u2019';
}

// Characters that make a run of letters something else than a word.
bool spoils(QChar c)
{
    return c.isDigit() || c == u'_';
}

} // namespace

WordSpan nextWord(QStringView text, qsizetype from)
{
    const qsizetype n = text.size();
    qsizetype i = from;
    while (i < n) {
        if (!isLetter(text.at(i)) && !spoils(text.at(i))) {
            ++i;
            continue;
        }
        const qsizetype start = i;
        bool spoilt = false;
        while (i < n) {
            const QChar c = text.at(i);
            if (isLetter(c)) {
                ++i;
            } else if (spoils(c)) {
                spoilt = true;
                ++i;
            } else if (isApostrophe(c) && i + 1 < n && isLetter(text.at(i + 1)) && i > start) {
                ++i;
            } else {
                break;
            }
        }
        if (!spoilt)
            return {start, i - start};
    }
    return {n, 0};
}

void forEachWord(QStringView text, const std::function<void(WordSpan)>& visit)
{
    for (WordSpan w = nextWord(text, 0); w.length > 0; w = nextWord(text, w.start + w.length))
        visit(w);
}

WordSpan wordAt(QStringView text, qsizetype position)
{
    WordSpan found;
    forEachWord(text, [&](WordSpan w) {
        if (found.length == 0 && position >= w.start && position <= w.start + w.length)
            found = w;
    });
    return found;
}

QStringView headword(QStringView line)
{
    const qsizetype tab = line.indexOf(u'\t');
    return tab < 0 ? line : line.left(tab);
}

} // namespace textsearch
