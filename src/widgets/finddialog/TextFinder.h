#pragma once
// Find and replace in a rich text box. Matches never span paragraphs.
// A replacement takes the formatting of the text it replaces, and the text
// around it keeps its own.

#include "textsearch/TextMatch.h"

#include <QString>
#include <QTextCursor>

namespace platform {
class RichTextBox;
}

namespace widgets {

class TextFinder {
public:
    explicit TextFinder(platform::RichTextBox& box) : m_box(box) {}

    enum class Found { Yes, AfterWrapping, No };

    // Selects the next match after the selection (or the caret), or with
    // `backward` the last one before it; when there is none on that side
    // the search goes round from the other end of the text.
    Found find(const QString& what, textsearch::MatchOptions options, bool backward);

    // When the selection is a match, replaces it; then finds the next one
    // and returns what that search found.
    Found replace(const QString& what, const QString& with, textsearch::MatchOptions options);

    // Replaces every match as one step of undo; returns how many.
    int replaceAll(const QString& what, const QString& with, textsearch::MatchOptions options);

private:
    // Position of the first match looking from `from`; -1 when there is
    // none. Forward, the match starts before `bound`; backward, it ends
    // after `bound`.
    int search(const QString& what, textsearch::MatchOptions options, int from, bool backward, int bound) const;
    bool selectionMatches(const QString& what, textsearch::MatchOptions options) const;
    static void replaceAt(QTextCursor& c, int start, int length, const QString& with);

    platform::RichTextBox& m_box;
};

} // namespace widgets
