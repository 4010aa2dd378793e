#include "textsearch/SpellWords.h"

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

// A run of text without white space that is an address rather than words:
// an e-mail address, a web address with a scheme or "www", or a dotted host
// name ("dreams.example.org"). Its letters are not checked.
bool isAddress(QStringView token)
{
    if (token.contains(u'@') || token.contains(u"://"))
        return true;
    qsizetype lead = 0;
    while (lead < token.size() && !isLetter(token.at(lead)) && !token.at(lead).isDigit())
        ++lead;
    if (token.mid(lead).startsWith(u"www", Qt::CaseInsensitive))
        return true;
    for (qsizetype i = lead + 1; i + 1 < token.size(); ++i) {
        if (token.at(i) == u'.' && token.at(i - 1).isLetterOrNumber() && token.at(i + 1).isLetterOrNumber())
            return true;
    }
    return false;
}

// Where the run of text without white space that starts at `start` ends.
qsizetype tokenEnd(QStringView text, qsizetype start)
{
    qsizetype end = start;
    while (end < text.size() && !text.at(end).isSpace())
        ++end;
    return end;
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
        // The first word of a run without white space decides for the run:
        // an address is skipped whole. Later words of the run (reached from
        // the end of an earlier one, so without white space in between)
        // belong to a run already judged.
        qsizetype runStart = i;
        while (runStart > from && !text.at(runStart - 1).isSpace())
            --runStart;
        if (runStart == 0 || text.at(runStart - 1).isSpace()) {
            const qsizetype end = tokenEnd(text, runStart);
            if (isAddress(text.mid(runStart, end - runStart))) {
                i = end;
                continue;
            }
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

} // namespace textsearch
