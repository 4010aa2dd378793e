#pragma once
// Red wavy underlines under the misspelt words of a rich text box.
//
// The underline is drawn by the paragraphs' layouts, not written into the
// text's character formats, so it is never saved, printed or copied.
//
// What is on the screen is checked first; the rest of the text follows in
// slices of a few milliseconds on the window's thread, so that typing and
// painting never wait long for it. An edited paragraph is checked again at
// once. The word being typed at the caret is left alone until the caret
// moves off it.

#include "Speller.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTextCharFormat>
#include <QTextLayout>
#include <QTimer>

class QTextBlock;
class QTextDocument;

namespace platform {

class RichTextBox;

class SpellHighlighter : public QObject {
    Q_OBJECT
public:
    // Longest slice of checking on the window's thread, in milliseconds.
    static constexpr int kSliceMs = 8;

    // Starts checking the box's text with `speller`, which must outlive it.
    SpellHighlighter(RichTextBox* box, Speller* speller);
    // Takes the underlines away.
    ~SpellHighlighter() override;

    struct Misspelling {
        int start = 0; // position in the box's text
        int length = 0;
        QString word;
    };
    // The misspelt word under a point of the box's text area (pixels);
    // length 0 when the word there is spelt right or there is none.
    Misspelling misspellingAt(QPoint viewportPoint);

    // Checks everything again (after the word lists changed).
    void recheckAll();
    // Whether some of the text is not checked yet.
    bool busy() const { return m_pending; }

signals:
    // The whole text has been checked.
    void finished();

private:
    void attach();
    void contentsChange(int position, int removed, int added);
    void caretMoved();
    void checkSlice();
    // Checks one paragraph; `holdCaretWord`: the word being typed at the
    // caret is not marked yet.
    void checkBlock(const QTextBlock& block, bool holdCaretWord);
    void setUnderlines(const QTextBlock& block, const QList<QTextLayout::FormatRange>& ranges);
    void startSweep();
    void relayoutBatch();
    void clearAll();

    QPointer<RichTextBox> m_box;
    Speller* m_speller;
    QPointer<QTextDocument> m_doc;
    QTextCharFormat m_format;
    QTimer m_timer;
    int m_generation = 0;     // a paragraph whose user state equals it is checked
    int m_sweepBlock = 0;     // the next paragraph the sweep looks at
    int m_sweepSeen = 0;      // paragraphs looked at since the sweep last found work
    bool m_pending = false;
    bool m_marking = false;   // our own relayout, not an edit
    int m_heldBlock = -1;     // paragraph with a word left unmarked at the caret
    bool m_batching = false;  // a sweep's slice: relayout once at its end
    int m_dirtyFrom = -1, m_dirtyTo = -1;
};

} // namespace platform
