#pragma once
// Red wavy underlines under the misspelt words of a rich text box.
//
// The underlines are painted over the text when the box paints, from the
// misspelt words each paragraph keeps beside its text (never in its
// character formats), so they are never saved, printed or copied. Marking
// a word lays nothing out again: on a long journal one relayout of a
// paragraph moves every paragraph after it, which takes longer than a
// keystroke may wait.
//
// What is on the screen is checked first; the rest of the text follows in
// slices of a few milliseconds on the window's thread, so that typing and
// painting never wait long for it. A long paragraph is checked over several
// slices. An edited paragraph is checked again at once, a long one by the
// slices while its marks move with the edit. The word being typed at the
// caret is left alone until the caret moves off it.

#include "spelling/Speller.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QTimer>

class QPainter;
class QTextBlock;
class QTextDocument;

namespace platform {
class RichTextBox;
}

namespace spelling {

class SpellHighlighter : public QObject {
    Q_OBJECT
public:
    // Longest slice of checking on the window's thread, in milliseconds.
    static constexpr int kSliceMs = 5;
    // Paragraphs this long (UTF-16 code units) or longer are checked again
    // after an edit by the slices, not at once.
    static constexpr int kLongParagraph = 20000;

    // Starts checking the box's text with `speller`, which must outlive it.
    SpellHighlighter(platform::RichTextBox* box, Speller* speller);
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
    // The words underlined now, in the order of the text.
    QList<Misspelling> underlined() const;

    // Checks everything again (after the word lists changed).
    void recheckAll();
    // Whether some of the text is not checked yet.
    bool busy() const { return m_pending; }
    // The length of a slice, in milliseconds (kSliceMs unless changed); 0
    // checks a few words a slice and leaves every edit to the slices.
    void setSliceMs(int ms) { m_sliceMs = ms; }

signals:
    // The whole text has been checked.
    void finished();

private:
    struct Span {
        int start = 0; // in the paragraph
        int length = 0;
        bool operator==(const Span&) const = default;
    };
    struct Marks; // a paragraph's spans, kept as its user data

    void attach();
    void contentsChange(int position, int removed, int added);
    void caretMoved();
    void checkSlice();
    // Checks one paragraph; `holdCaretWord`: the word being typed at the
    // caret is not marked yet.
    void checkBlock(const QTextBlock& block, bool holdCaretWord);
    // Goes on checking the sweep's paragraph until it is done (true) or the
    // slice that started at `slice` is used up (false).
    bool checkBlockPart(const QTextBlock& block, const QElapsedTimer& slice);
    // The paragraph's underlines move with an edit inside it; those the edit
    // touched go until it is checked again.
    void moveSpans(const QTextBlock& block, int position, int removed, int added);
    // Whether they changed.
    bool setSpans(const QTextBlock& block, QList<Span> spans);
    static QList<Span> spans(const QTextBlock& block);
    void repaint(const QTextBlock& block);
    void paint(QPainter& painter, const QRectF& exposed) const;
    void startSweep();
    void clearAll();

    QPointer<platform::RichTextBox> m_box;
    Speller* m_speller;
    QPointer<QTextDocument> m_doc;
    QTimer m_timer;
    int m_sliceMs = kSliceMs;
    int m_generation = 0;     // a paragraph whose user state equals it is checked
    int m_sweepBlock = 0;     // the next paragraph the sweep looks at
    int m_sweepSeen = 0;      // paragraphs looked at since the sweep last found work
    bool m_pending = false;
    int m_heldBlock = -1;     // paragraph with a word left unmarked at the caret

    // The paragraph the sweep is in the middle of; any edit starts it again.
    struct Partial {
        int block = -1;       // its number; -1: none
        QString text;
        qsizetype next = 0;   // where its next word is looked for
        QList<Span> spans;
    } m_partial;
};

} // namespace spelling
