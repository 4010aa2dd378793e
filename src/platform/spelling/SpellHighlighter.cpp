/*
 * Finds misspelt words in the box's paragraphs and underlines them through format ranges set on
 * each paragraph's QTextLayout. A single-shot, zero-interval timer drives checkSlice, which walks
 * round the paragraphs from the first one on screen in slices of at most kSliceMs and lays them
 * out again once per slice. Edits reach contentsChange, which checks the touched paragraphs at
 * once but holds back the word at the caret until caretMoved sees the caret leave it. A
 * paragraph's user state records the generation it was checked in, so recheckAll makes every
 * paragraph due again just by raising the generation. m_marking stops this code's own
 * markContentsDirty calls from being handled as edits.
 */
#include "SpellHighlighter.h"

#include "RichTextBox.h"
#include "SpellWords.h"

#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace platform {

namespace {

// A paragraph never checked, or changed since.
constexpr int kUnchecked = -1;

} // namespace

SpellHighlighter::SpellHighlighter(RichTextBox* box, Speller* speller) : m_box(box), m_speller(speller)
{
    m_format.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
    m_format.setUnderlineColor(Qt::red);
    m_timer.setSingleShot(true);
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, &SpellHighlighter::checkSlice);
    // LoadFile gives the box a new document; it says so with SelChange.
    connect(box, &RichTextBox::SelChange, this, [this] {
        if (m_box && m_box->document() != m_doc)
            attach();
    });
    connect(box, &QTextEdit::cursorPositionChanged, this, &SpellHighlighter::caretMoved);
    attach();
}

SpellHighlighter::~SpellHighlighter()
{
    clearAll();
}

void SpellHighlighter::attach()
{
    if (m_doc)
        disconnect(m_doc, nullptr, this, nullptr);
    m_doc = m_box->document();
    m_heldBlock = -1;
    connect(m_doc, &QTextDocument::contentsChange, this, &SpellHighlighter::contentsChange);
    recheckAll();
}

void SpellHighlighter::recheckAll()
{
    // Blocks of the last round keep their marks until checked again.
    ++m_generation;
    // Restarts at 1, so a checked paragraph's state can never equal kUnchecked (-1).
    if (m_generation == kUnchecked || m_generation < 0)
        m_generation = 1;
    startSweep();
}

// The sweep starts at the first paragraph on the screen and goes round.
void SpellHighlighter::startSweep()
{
    // The point (0, 0) is the viewport's top-left corner, so this is the first paragraph on the
    // screen.
    m_sweepBlock = m_box ? m_box->cursorForPosition(QPoint(0, 0)).blockNumber() : 0;
    // The sweep ends once this count reaches the document's block count, after one full round.
    m_sweepSeen = 0;
    m_pending = true;
    m_timer.start();
}

void SpellHighlighter::contentsChange(int position, int removed, int added)
{
    Q_UNUSED(removed);
    if (m_marking || !m_doc)
        return;
    QTextBlock block = m_doc->findBlock(position);
    // Every block from the one holding `position` to the one starting at or before `end` is
    // checked. For example, with position 10 and added 25, a block starting at 35 is still
    // included.
    const int end = position + added;
    QElapsedTimer clock;
    clock.start();
    bool left = false;
    for (; block.isValid() && block.position() <= end; block = block.next()) {
        // Blocks reached within the slice are checked now. Later ones get kUnchecked, which never
        // equals the generation, so a sweep picks them up; one is started unless a sweep is
        // already pending.
        if (clock.elapsed() < kSliceMs) {
            checkBlock(block, true);
        } else {
            block.setUserState(kUnchecked);
            left = true;
        }
    }
    if (left && !m_pending)
        startSweep();
}

// The caret left the word it was typing: that word is judged now.
void SpellHighlighter::caretMoved()
{
    if (m_heldBlock < 0 || !m_doc || m_marking)
        return;
    const QTextBlock held = m_doc->findBlockByNumber(m_heldBlock);
    const QTextCursor caret = m_box->textCursor();
    // The caret still sits right at the end of the same word, so the word is still being typed and
    // stays held.
    if (held.isValid() && caret.block() == held) {
        const textsearch::WordSpan w = textsearch::wordAt(held.text(), caret.positionInBlock());
        if (w.length > 0 && caret.positionInBlock() == w.start + w.length)
            return; // still typing it
    }
    m_heldBlock = -1;
    // This time nothing is held, so the word gets underlined now if it is wrong.
    if (held.isValid())
        checkBlock(held, false);
}

void SpellHighlighter::checkSlice()
{
    if (!m_doc)
        return;
    QElapsedTimer clock;
    clock.start();
    // While this is set, setUnderlines only widens the dirty range instead of relaying out each
    // block.
    m_batching = true;
    const int count = m_doc->blockCount();
    // Clamped because paragraphs may have been removed since m_sweepBlock was saved.
    QTextBlock block = m_doc->findBlockByNumber(std::min(m_sweepBlock, count - 1));
    while (m_sweepSeen < count) {
        if (!block.isValid())
            block = m_doc->firstBlock();
        if (block.userState() != m_generation)
            checkBlock(block, false);
        ++m_sweepSeen;
        block = block.next();
        // When the slice runs out, the sweep saves where it stopped, flushes the relayout and
        // restarts the zero-interval timer, so pending events run before the next slice.
        if (clock.elapsed() >= kSliceMs) {
            m_sweepBlock = block.isValid() ? block.blockNumber() : 0;
            relayoutBatch();
            m_timer.start();
            return;
        }
    }
    relayoutBatch();
    m_pending = false;
    emit finished();
}

void SpellHighlighter::checkBlock(const QTextBlock& block, bool holdCaretWord)
{
    const QString text = block.text();
    int caretInBlock = -1;
    if (holdCaretWord && m_box) {
        const QTextCursor caret = m_box->textCursor();
        if (!caret.hasSelection() && caret.block() == block)
            caretInBlock = caret.positionInBlock();
    }
    QList<QTextLayout::FormatRange> ranges;
    bool held = false;
    textsearch::forEachWord(text, [&](textsearch::WordSpan w) {
        if (m_speller->isCorrect(QStringView(text).mid(w.start, w.length)))
            return;
        // caretInBlock is -1 unless the caret is in this block, and a word's end is never -1. So
        // only the word ending right at the caret is held.
        if (caretInBlock == w.start + w.length) {
            held = true;
            return;
        }
        QTextLayout::FormatRange r;
        r.start = int(w.start);
        r.length = int(w.length);
        r.format = m_format;
        ranges << r;
    });
    if (held)
        m_heldBlock = block.blockNumber();
    // A copy is taken because setUserState is not callable through the const reference.
    QTextBlock b = block;
    b.setUserState(m_generation);
    setUnderlines(block, ranges);
}

void SpellHighlighter::setUnderlines(const QTextBlock& block, const QList<QTextLayout::FormatRange>& ranges)
{
    QTextLayout* layout = block.layout();
    // Unchanged ranges cause no relayout.
    if (!layout || layout->formats() == ranges)
        return;
    layout->setFormats(ranges);
    // block.length() includes the paragraph separator, so the dirty range covers the whole
    // paragraph.
    const int from = block.position(), to = block.position() + block.length();
    if (m_batching) {
        // Laid out again once, when the slice ends.
        m_dirtyFrom = m_dirtyFrom < 0 ? from : std::min(m_dirtyFrom, from);
        m_dirtyTo = std::max(m_dirtyTo, to);
        return;
    }
    m_marking = true;
    m_doc->markContentsDirty(from, to - from);
    m_marking = false;
}

void SpellHighlighter::relayoutBatch()
{
    m_batching = false;
    if (m_dirtyFrom >= 0 && m_doc) {
        m_marking = true;
        m_doc->markContentsDirty(m_dirtyFrom, m_dirtyTo - m_dirtyFrom);
        m_marking = false;
    }
    m_dirtyFrom = m_dirtyTo = -1;
}

SpellHighlighter::Misspelling SpellHighlighter::misspellingAt(QPoint viewportPoint)
{
    Misspelling m;
    if (!m_box)
        return m;
    const QTextCursor at = m_box->cursorForPosition(viewportPoint);
    const QTextBlock block = at.block();
    const QString text = block.text();
    // The position is taken inside the block at the point; the returned start is converted to a
    // document position below.
    const textsearch::WordSpan w = textsearch::wordAt(text, at.positionInBlock());
    if (w.length == 0)
        return m;
    const QString word = text.mid(w.start, w.length);
    if (m_speller->isCorrect(word))
        return m;
    m.start = block.position() + int(w.start);
    m.length = int(w.length);
    m.word = word;
    return m;
}

void SpellHighlighter::clearAll()
{
    // Stopping the timer first means no slice can run after the underlines are removed.
    m_timer.stop();
    if (!m_doc)
        return;
    // One relayout for all the paragraphs that lose their underlines: one
    // each would lay out a long journal again and again.
    int from = -1, to = -1;
    for (QTextBlock b = m_doc->firstBlock(); b.isValid(); b = b.next()) {
        // -1 is also the user state of a block that was never set, so such blocks are skipped
        // cheaply.
        if (b.userState() == kUnchecked)
            continue; // never underlined: no layout to ask
        b.setUserState(kUnchecked);
        QTextLayout* layout = b.layout();
        if (!layout || layout->formats().isEmpty())
            continue;
        layout->clearFormats();
        if (from < 0)
            from = b.position();
        to = b.position() + b.length();
    }
    if (from >= 0) {
        m_marking = true;
        m_doc->markContentsDirty(from, to - from);
        m_marking = false;
    }
}

} // namespace platform
