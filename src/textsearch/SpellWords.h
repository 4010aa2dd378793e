#pragma once
// The words of a text as a spelling checker sees them: runs of letters, an
// apostrophe inside a word belonging to it ("don't", "dreamer's"). A run
// of letters that touches a digit or an underscore ("3rd", "file_name") is
// not a word to check.
//
// Positions and lengths are in UTF-16 code units of the text.

#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>

namespace textsearch {

struct WordSpan {
    qsizetype start = 0;
    qsizetype length = 0;
};

// The first word of `text` that starts at `from` or after it; `from` must
// not be inside a word (0, or the end of the word found before). A span of
// length 0 when there is none.
WordSpan nextWord(QStringView text, qsizetype from);

// Calls `visit` for each word of `text` in order.
void forEachWord(QStringView text, const std::function<void(WordSpan)>& visit);

// The word that covers `position` (a caret just after a word's last letter
// counts as on it); a span of length 0 when there is none.
WordSpan wordAt(QStringView text, qsizetype position);

} // namespace textsearch
