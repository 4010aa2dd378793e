/*
 * Finds and replaces in a rich text box one paragraph (QTextBlock) at a time: each block's plain
 * text goes to textsearch, and the offsets it returns become document positions by adding
 * block.position(). find searches from the selection towards one end, then wraps round from the
 * other end up to where it began. replace replaces the selection only when it is itself a match,
 * then calls find. replaceAll collects every match first and replaces them from the last one back,
 * all in one edit block.
 */
#include "widgets/finddialog/TextFinder.h"

#include "platform/richtextbox/RichTextBox.h"

#include <QTextBlock>
#include <QTextDocument>

#include <vector>

namespace widgets {

using namespace platform;

using textsearch::MatchOptions;

int TextFinder::search(const QString& what, MatchOptions options, int from, bool backward, int bound) const
{
    const QTextDocument* doc = m_box.document();
    QTextBlock block = doc->findBlock(from);
    // A start position that lies in no block begins at the end the search walks away from.
    if (!block.isValid())
        block = backward ? doc->lastBlock() : doc->firstBlock();
    int inBlock = from - block.position();
    while (block.isValid()) {
        // Stops as soon as a whole block lies beyond the bound: backward, a block that ends at or
        // before it; forward, one that starts after it.
        if (backward ? block.position() + block.length() <= bound : block.position() > bound)
            return -1;
        const QString text = block.text();
        const qsizetype at = backward ? textsearch::findBackward(text, what, inBlock, options)
                                      : textsearch::findForward(text, what, inBlock, options);
        if (at >= 0) {
            const int found = block.position() + int(at);
            // Only the first match in the search's direction is checked against the bound; any
            // later one lies further out. Example: forward with bound 7 and a match at 9, the
            // result is -1.
            const bool inBounds = backward ? found + what.size() > bound : found < bound;
            return inBounds ? found : -1;
        }
        if (backward) {
            block = block.previous();
            // Going back, the offset is the block's whole length, one past its text, so a match
            // may end anywhere in that block.
            inBlock = block.isValid() ? block.length() : 0;
        } else {
            block = block.next();
            inBlock = 0;
        }
    }
    return -1;
}

TextFinder::Found TextFinder::find(const QString& what, MatchOptions options, bool backward)
{
    if (what.isEmpty())
        return Found::No;
    QTextCursor c = m_box.textCursor();
    // characterCount includes the final paragraph separator, so end is the position just after the
    // last character.
    const int end = m_box.document()->characterCount() - 1;
    Found found = Found::Yes;
    const int from = backward ? c.selectionStart() : c.selectionEnd();
    // First pass: a bound of end + 1 (forward) or -1 (backward) lets any match on that side count.
    int at = search(what, options, from, backward, backward ? -1 : end + 1);
    if (at < 0) {
        // Round from the other end, up to where the first search began.
        at = search(what, options, backward ? end : 0, backward, from);
        found = Found::AfterWrapping;
    }
    if (at < 0)
        return Found::No;
    c.setPosition(at);
    // Anchor at the start and position at the end: the match is selected with the caret after it.
    c.setPosition(at + int(what.size()), QTextCursor::KeepAnchor);
    m_box.setTextCursor(c);
    m_box.ensureCursorVisible();
    return found;
}

bool TextFinder::selectionMatches(const QString& what, MatchOptions options) const
{
    const QTextCursor c = m_box.textCursor();
    // A selection of another length cannot be a match.
    if (!c.hasSelection() || c.selectionEnd() - c.selectionStart() != what.size())
        return false;
    const QTextBlock block = m_box.document()->findBlock(c.selectionStart());
    // block.length() - 1 is the block's text without its separator; a selection that runs into the
    // next block is refused.
    if (c.selectionEnd() > block.position() + block.length() - 1)
        return false;
    return textsearch::matchesAt(block.text(), c.selectionStart() - block.position(), what, options);
}

// The text typed in takes the format of the replaced text's first
// character, as word processors do.
TextFinder::Found TextFinder::replace(const QString& what, const QString& with, MatchOptions options)
{
    // When the selection is not a match, nothing is replaced and the call acts as Find Next.
    // Otherwise insertText leaves the cursor after the new text, so find starts after it.
    if (selectionMatches(what, options)) {
        QTextCursor c = m_box.textCursor();
        const int start = c.selectionStart();
        replaceAt(c, start, int(what.size()), with);
        m_box.setTextCursor(c);
    }
    return find(what, options, false);
}

// A cursor over a selection inserts with the format of the selection's last
// character; the new text takes the first one's.
void TextFinder::replaceAt(QTextCursor& c, int start, int length, const QString& with)
{
    // charFormat gives the format of the character before the cursor, so start + 1 reads the first
    // replaced character.
    c.setPosition(start + 1);
    const QTextCharFormat first = c.charFormat();
    c.setPosition(start);
    c.setPosition(start + length, QTextCursor::KeepAnchor);
    c.insertText(with, first);
}

int TextFinder::replaceAll(const QString& what, const QString& with, MatchOptions options)
{
    if (what.isEmpty())
        return 0;
    // All matches first, then replaced from the last: the positions of the
    // earlier ones stay valid.
    std::vector<int> matches;
    const QTextDocument* doc = m_box.document();
    for (QTextBlock b = doc->firstBlock(); b.isValid(); b = b.next()) {
        const QString text = b.text();
        // Each search starts after the previous match, so matches never overlap: "aa" in "aaaa"
        // gives 0 and 2.
        for (qsizetype at = textsearch::findForward(text, what, 0, options); at >= 0;
             at = textsearch::findForward(text, what, at + what.size(), options))
            matches.push_back(b.position() + int(at));
    }
    if (matches.empty())
        return 0;
    QTextCursor c(m_box.document());
    // One edit block: one undo step takes back every replacement.
    c.beginEditBlock();
    for (auto it = matches.rbegin(); it != matches.rend(); ++it) {
        replaceAt(c, *it, int(what.size()), with);
    }
    c.endEditBlock();
    return int(matches.size());
}

} // namespace widgets
