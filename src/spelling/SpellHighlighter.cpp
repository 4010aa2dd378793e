/*
 * Marks misspelled words in a RichTextBox with red wavy lines drawn over its viewport. Each
 * QTextBlock keeps two things. Its user state is the generation in which it was last checked, or
 * kUnchecked, and its user data is a Marks list of misspelled spans. Checking runs in time slices
 * driven by a zero-interval single-shot timer, sweeping once round the document from the first
 * visible paragraph. Edits recheck short changed paragraphs at once and leave the rest to a new
 * sweep. A misspelled word ending at the caret is held back until the caret leaves it, and paint()
 * draws the stored marks of the exposed paragraphs.
 */
#include "spelling/SpellHighlighter.h"

#include "platform/richtextbox/RichTextBox.h"
#include "textsearch/SpellWords.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>

namespace spelling {

using namespace platform;

namespace {

// A paragraph never checked, or changed since.
constexpr int kUnchecked = -1;

// Words checked between two looks at the clock.
constexpr int kWordsPerClockLook = 16;

// The wave under a word, in pixels.
constexpr qreal kWaveHalfPeriod = 2;
// With drawWave's quadratic curves, this is the distance of each crest from the line.
constexpr qreal kWaveAmplitude = 1.5;

void drawWave(QPainter& painter, qreal x1, qreal x2, qreal y)
{
    // Each half period is one quadratic curve whose control point lies 2 * amplitude off the line,
    // so the curve's middle lies exactly one amplitude off. side alternates so that crests go up
    // and down, starting upward.
    QPainterPath path(QPointF(x1, y));
    qreal side = -1;
    for (qreal x = x1; x < x2; x += kWaveHalfPeriod, side = -side) {
        const qreal to = std::min(x + kWaveHalfPeriod, x2);
        path.quadTo((x + to) / 2, y + side * 2 * kWaveAmplitude, to, y);
    }
    painter.drawPath(path);
}

} // namespace

// Sorted by start; none overlaps another.
struct SpellHighlighter::Marks : QTextBlockUserData {
    // Once set as user data the block owns it; setSpans replaces it and clearAll removes it.
    explicit Marks(QList<Span> s) : spans(std::move(s)) {}
    QList<Span> spans;
};

SpellHighlighter::SpellHighlighter(RichTextBox* box, Speller* speller) : m_box(box), m_speller(speller)
{
    m_timer.setObjectName(QStringLiteral("spelling slices"));
    // A single-shot timer with interval 0 lets checkSlice run once pending events are handled, and
    // each slice restarts it while work remains.
    m_timer.setSingleShot(true);
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, &SpellHighlighter::checkSlice);
    // LoadFile gives the box a new document; it says so with SelChange.
    connect(box, &RichTextBox::SelChange, this, [this] {
        if (m_box && m_box->document() != m_doc)
            attach();
    });
    connect(box, &QTextEdit::cursorPositionChanged, this, &SpellHighlighter::caretMoved);
    box->SetOverlay([this](QPainter& painter, const QRectF& exposed) { paint(painter, exposed); });
    attach();
}

SpellHighlighter::~SpellHighlighter()
{
    clearAll();
}

void SpellHighlighter::attach()
{
    // Only the old document's connections to this object are removed; the block data left in that
    // document stays.
    if (m_doc)
        disconnect(m_doc, nullptr, this, nullptr);
    m_doc = m_box->document();
    // A held word refers to a paragraph number of the old document, so it is dropped.
    m_heldBlock = -1;
    connect(m_doc, &QTextDocument::contentsChange, this, &SpellHighlighter::contentsChange);
    recheckAll();
}

void SpellHighlighter::recheckAll()
{
    // Blocks of the last round keep their marks until checked again.
    ++m_generation;
    // The counter skips kUnchecked and wraps back to 1 after overflow, so a checked block's state
    // never equals the unchecked value.
    if (m_generation == kUnchecked || m_generation < 0)
        m_generation = 1;
    startSweep();
}

// The sweep starts at the first paragraph on the screen and goes round.
void SpellHighlighter::startSweep()
{
    // The sweep starts at the paragraph at the viewport's top left, so what the user sees is
    // checked first.
    m_sweepBlock = m_box ? m_box->cursorForPosition(QPoint(0, 0)).blockNumber() : 0;
    // m_sweepSeen counts the paragraphs visited in this round; clearing m_partial drops any
    // half-checked paragraph.
    m_sweepSeen = 0;
    m_partial = {};
    m_pending = true;
    m_timer.start();
}

void SpellHighlighter::contentsChange(int position, int removed, int added)
{
    if (!m_doc)
        return;
    // The paragraph the sweep was in the middle of may have changed.
    m_partial = {};
    QTextBlock block = m_doc->findBlock(position);
    const int end = position + added;
    QElapsedTimer clock;
    clock.start();
    bool left = false;
    // Every paragraph from the one holding position through the one holding position + added is
    // visited, so an edit spanning several paragraphs reaches each one.
    for (; block.isValid() && block.position() <= end; block = block.next()) {
        // Paragraphs shorter than kLongParagraph are checked at once while the slice time lasts,
        // holding back the word at the caret. Longer ones, and those past the time budget, keep
        // their shifted marks, become unchecked and wait for a new sweep.
        if (block.length() < kLongParagraph && clock.elapsed() < m_sliceMs) {
            checkBlock(block, true);
        } else {
            moveSpans(block, position, removed, added);
            block.setUserState(kUnchecked);
            left = true;
        }
    }
    if (m_box)
        m_box->viewport()->update();
    if (left)
        startSweep();
}

void SpellHighlighter::moveSpans(const QTextBlock& block, int position, int removed, int added)
{
    // Example: a paragraph at position 100 and an edit at 110 that removes 2 and adds 5 give an at
    // of 10. A span at 5 of length 3 stays, a span at 15 moves to 18, and a span at 9 of length 3,
    // which reaches into the edit, is dropped.
    const int at = position - block.position();
    // An edit that stays inside the paragraph moves what follows it; one
    // that split or joined paragraphs leaves only what comes before it.
    const bool inside = at >= 0 && position + added < block.position() + block.length();
    QList<Span> kept;
    for (Span s : spans(block)) {
        if (s.start + s.length <= at) {
            kept << s;
        } else if (inside && s.start >= at + removed) {
            s.start += added - removed;
            // A moved span must still end before the paragraph's last position, since length()
            // counts the separator.
            if (s.start + s.length < block.length())
                kept << s;
        }
    }
    setSpans(block, kept);
}

// The caret left the word it was typing: that word is judged now.
void SpellHighlighter::caretMoved()
{
    if (m_heldBlock < 0 || !m_doc)
        return;
    const QTextBlock held = m_doc->findBlockByNumber(m_heldBlock);
    const QTextCursor caret = m_box->textCursor();
    if (held.isValid() && caret.block() == held) {
        const textsearch::WordSpan w = textsearch::wordAt(held.text(), caret.positionInBlock());
        // The caret still sits at the end of the held word, so the word stays unjudged.
        if (w.length > 0 && caret.positionInBlock() == w.start + w.length)
            return; // still typing it
    }
    m_heldBlock = -1;
    // The paragraph is checked again in full, this time holding nothing, and is repainted if its
    // marks change.
    if (held.isValid())
        checkBlock(held, false);
}

void SpellHighlighter::checkSlice()
{
    if (!m_doc)
        return;
    QElapsedTimer clock;
    clock.start();
    const int count = m_doc->blockCount();
    // Resumes at the saved paragraph number, clamped in case the document has shrunk.
    QTextBlock block = m_doc->findBlockByNumber(std::min(m_sweepBlock, count - 1));
    while (m_sweepSeen < count) {
        // Running off the end wraps to the first paragraph, so one round visits every paragraph
        // once from where it started.
        if (!block.isValid())
            block = m_doc->firstBlock();
        // Blocks already checked in this generation are skipped. A paragraph cut short by the
        // clock keeps its progress in m_partial, and the next slice resumes at it.
        if (block.userState() != m_generation && !checkBlockPart(block, clock)) {
            m_sweepBlock = block.blockNumber();
            m_timer.start();
            return;
        }
        ++m_sweepSeen;
        block = block.next();
        // Time is also checked between paragraphs, so a slice ends after the budget plus at most
        // one paragraph part.
        if (clock.elapsed() >= m_sliceMs) {
            m_sweepBlock = block.isValid() ? block.blockNumber() : 0;
            m_timer.start();
            return;
        }
    }
    // m_pending stays true until a whole round completes and finished() is emitted.
    m_pending = false;
    emit finished();
}

bool SpellHighlighter::checkBlockPart(const QTextBlock& block, const QElapsedTimer& slice)
{
    // A different paragraph starts a fresh partial state holding a copy of its text, so the
    // offsets being worked on refer to that copy.
    if (m_partial.block != block.blockNumber())
        m_partial = {block.blockNumber(), block.text(), 0, {}};
    const QString& text = m_partial.text;
    int words = 0;
    for (textsearch::WordSpan w = textsearch::nextWord(text, m_partial.next); w.length > 0;
         w = textsearch::nextWord(text, m_partial.next)) {
        if (!m_speller->isCorrect(QStringView(text).mid(w.start, w.length)))
            m_partial.spans << Span{int(w.start), int(w.length)};
        m_partial.next = w.start + w.length;
        // The clock is read only every sixteenth word.
        if (++words % kWordsPerClockLook == 0 && slice.elapsed() >= m_sliceMs)
            return false;
    }
    QTextBlock b = block;
    // QTextBlock is a handle, so setting the state through a copy changes the paragraph itself.
    b.setUserState(m_generation);
    QList<Span> found = std::move(m_partial.spans);
    m_partial = {};
    if (setSpans(block, std::move(found)))
        repaint(block);
    return true;
}

void SpellHighlighter::checkBlock(const QTextBlock& block, bool holdCaretWord)
{
    const QString text = block.text();
    // -1 means no word is held; it is set only for a caret without a selection inside this
    // paragraph.
    int caretInBlock = -1;
    if (holdCaretWord && m_box) {
        const QTextCursor caret = m_box->textCursor();
        if (!caret.hasSelection() && caret.block() == block)
            caretInBlock = caret.positionInBlock();
    }
    QList<Span> found;
    bool held = false;
    textsearch::forEachWord(text, [&](textsearch::WordSpan w) {
        if (m_speller->isCorrect(QStringView(text).mid(w.start, w.length)))
            return;
        // A misspelled word ending exactly at the caret is left unmarked and its paragraph is
        // remembered, so caretMoved() judges the word later.
        if (caretInBlock == w.start + w.length) {
            held = true;
            return;
        }
        found << Span{int(w.start), int(w.length)};
    });
    if (held)
        m_heldBlock = block.blockNumber();
    QTextBlock b = block;
    b.setUserState(m_generation);
    // When holding, the caller is contentsChange(), which updates the whole viewport, so no
    // repaint is needed here.
    if (setSpans(block, std::move(found)) && !holdCaretWord)
        repaint(block);
}

QList<SpellHighlighter::Span> SpellHighlighter::spans(const QTextBlock& block)
{
    // A block without Marks, or with other user data, has no spans.
    const auto* marks = dynamic_cast<const Marks*>(block.userData());
    return marks ? marks->spans : QList<Span>();
}

bool SpellHighlighter::setSpans(const QTextBlock& block, QList<Span> spans)
{
    // Returns false and leaves the block alone when nothing changes, which spares a repaint; an
    // empty list removes the user data.
    if (SpellHighlighter::spans(block) == spans)
        return false;
    QTextBlock b = block;
    b.setUserData(spans.isEmpty() ? nullptr : new Marks(std::move(spans)));
    return true;
}

// Paints the paragraph again where it is on the screen. One not laid out
// yet is painted with its marks when it is.
void SpellHighlighter::repaint(const QTextBlock& block)
{
    if (!m_box || !block.layout() || block.layout()->lineCount() == 0)
        return;
    const QScrollBar* h = m_box->horizontalScrollBar();
    // Block rectangles are in document coordinates; subtracting the scroll offsets, mirrored for
    // right-to-left, gives viewport coordinates.
    const QPointF origin(-(m_box->isRightToLeft() ? h->maximum() - h->value() : h->value()),
                         -m_box->verticalScrollBar()->value());
    const QRect onScreen = m_doc->documentLayout()->blockBoundingRect(block).translated(origin).toAlignedRect();
    if (onScreen.intersects(m_box->viewport()->rect()))
        m_box->viewport()->update(onScreen.adjusted(0, 0, 0, 2 * int(kWaveAmplitude) + 1));
}

void SpellHighlighter::paint(QPainter& painter, const QRectF& exposed) const
{
    if (!m_doc)
        return;
    QAbstractTextDocumentLayout* layout = m_doc->documentLayout();
    // The first paragraph that reaches into the exposed part, by halving:
    // paragraphs lie top to bottom, and one not laid out yet lies below
    // those that are (asking where it is would lay it out).
    auto laidOut = [](const QTextBlock& b) { return b.layout() && b.layout()->lineCount() > 0; };
    // The halving leaves lo at the first block that is not laid out, is hidden, or ends at or
    // below exposed.top().
    int lo = 0, hi = m_doc->blockCount() - 1;
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        const QTextBlock b = m_doc->findBlockByNumber(mid);
        if (laidOut(b) && b.isVisible() && layout->blockBoundingRect(b).bottom() < exposed.top())
            lo = mid + 1;
        else
            hi = mid;
    }
    QTextBlock block = m_doc->findBlockByNumber(lo);
    // Painting starts one paragraph before the search result.
    if (block.previous().isValid())
        block = block.previous();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::red, 1));
    painter.setBrush(Qt::NoBrush);
    for (; block.isValid(); block = block.next()) {
        // Stopping at the first block not laid out avoids asking for its position.
        if (!laidOut(block))
            break;
        if (!block.isVisible())
            continue;
        const QRectF box = layout->blockBoundingRect(block);
        if (box.top() > exposed.bottom())
            break;
        const auto* marks = dynamic_cast<const Marks*>(block.userData());
        if (!marks || box.bottom() < exposed.top())
            continue;
        const QTextLayout* lines = block.layout();
        for (int i = 0; i < lines->lineCount(); ++i) {
            const QTextLine line = lines->lineAt(i);
            const qreal top = box.top() + line.y();
            if (top > exposed.bottom() || top + line.height() < exposed.top())
                continue;
            const int from = line.textStart(), to = from + line.textLength();
            // Spans are sorted and disjoint, so lower_bound finds the first span ending after the
            // line start; a span crossing a line break is cut to each line.
            auto s = std::lower_bound(marks->spans.cbegin(), marks->spans.cend(), from,
                                      [](const Span& span, int at) { return span.start + span.length <= at; });
            for (; s != marks->spans.cend() && s->start < to; ++s) {
                qreal x1 = line.cursorToX(std::max(s->start, from));
                qreal x2 = line.cursorToX(std::min(s->start + s->length, to));
                // In right-to-left text, cursorToX can put x1 to the right of x2.
                if (x1 > x2)
                    std::swap(x1, x2);
                // Its crests just below the baseline, in the line's descent
                // where the descent is deep enough.
                const qreal y = top + line.ascent()
                    + std::max(kWaveAmplitude + 0.5, std::min(line.descent() - kWaveAmplitude, 2 * kWaveAmplitude));
                drawWave(painter, box.left() + x1, box.left() + x2, y);
            }
        }
    }
    painter.restore();
}

SpellHighlighter::Misspelling SpellHighlighter::misspellingAt(QPoint viewportPoint)
{
    Misspelling m;
    if (!m_box)
        return m;
    // Judges the word under the point directly rather than from stored marks, so a held or
    // unchecked word is reported too.
    const QTextCursor at = m_box->cursorForPosition(viewportPoint);
    const QTextBlock block = at.block();
    const QString text = block.text();
    const textsearch::WordSpan w = textsearch::wordAt(text, at.positionInBlock());
    // A point off any word, or on a correct word, gives a default Misspelling.
    if (w.length == 0)
        return m;
    const QString word = text.mid(w.start, w.length);
    if (m_speller->isCorrect(word))
        return m;
    // start is a document position, not an offset within the paragraph.
    m.start = block.position() + int(w.start);
    m.length = int(w.length);
    m.word = word;
    return m;
}

QList<SpellHighlighter::Misspelling> SpellHighlighter::underlined() const
{
    QList<Misspelling> out;
    if (!m_doc)
        return out;
    // Only stored marks are listed, so paragraphs not yet checked contribute none.
    for (QTextBlock b = m_doc->firstBlock(); b.isValid(); b = b.next()) {
        const QString text = b.text();
        for (const Span& s : spans(b))
            out << Misspelling{b.position() + s.start, s.length, text.mid(s.start, s.length)};
    }
    return out;
}

void SpellHighlighter::clearAll()
{
    m_timer.stop();
    if (m_box)
        m_box->SetOverlay({});
    if (!m_doc)
        return;
    for (QTextBlock b = m_doc->firstBlock(); b.isValid(); b = b.next()) {
        // Every block goes back to unchecked and loses its Marks.
        b.setUserState(kUnchecked);
        if (b.userData())
            b.setUserData(nullptr);
    }
}

} // namespace spelling
