/*
 * Answers the text interface that screen readers query, for line edits, plain-text editors and
 * rich-text editors. AccessibleText resolves the -2 (caret) and -1 (end) offset conventions and
 * clamps most offsets to the text's length. It then hands the work to its TextAccess; word, line
 * and run spans come from a TextUnits built afresh from the text on each such call. LineEditAccess
 * reads a QLineEdit and DocumentTextAccess reads the document of either editor kind; both hold
 * guarded pointers and answer empty, 0 or -1 once the widget is gone. A factory looks up a
 * per-widget maker, registered by giveAccessibleText in a static map keyed by address, and can
 * also serve every QLineEdit; the maker must be registered before the widget's accessible object
 * is first asked for.
 */
#include "platform/accessibletext/AccessibleText.h"

#include "platform/forms/AccessibleRole.h"

#include <QAbstractTextDocumentLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>

#include <algorithm>
#include <map>

namespace platform {

using accessibletext::Span;
using accessibletext::TextUnits;
using accessibletext::Unit;

namespace {

QString colourValue(const QColor& c)
{
    // Alpha is not written: an opaque red gives "rgb(255,0,0)".
    return QStringLiteral("rgb(%1,%2,%3)").arg(c.red()).arg(c.green()).arg(c.blue());
}

// Attribute values may not hold the separators of the "name:value;" list.
QString plainValue(QString value)
{
    // A family named "Sans;Bold" becomes "Sans Bold", so a reader splitting the list on ';' and
    // ':' still sees a single font-family pair.
    value.replace(u';', u' ');
    value.replace(u':', u' ');
    return value;
}

QString fontAttributes(const QFont& font)
{
    QString a;
    a += QStringLiteral("font-family:%1;").arg(plainValue(font.family()));
    // A font sized in pixels reports a point size of -1, so no font-size pair is written for it.
    if (font.pointSizeF() > 0)
        a += QStringLiteral("font-size:%1pt;").arg(font.pointSizeF());
    // Only two weights are told: whatever bold() counts as bold becomes 700, anything else 400.
    a += QStringLiteral("font-weight:%1;").arg(font.bold() ? 700 : 400);
    a += QStringLiteral("font-style:%1;").arg(font.italic() ? QStringLiteral("italic") : QStringLiteral("normal"));
    if (font.underline())
        a += QStringLiteral("text-underline-style:solid;");
    if (font.strikeOut())
        a += QStringLiteral("text-line-through-type:single;");
    return a;
}

} // namespace

// ---- line edits

QString LineEditAccess::text() const
{
    if (!m_edit)
        return {};
    // A password box tells only what it shows.
    return m_edit->echoMode() == QLineEdit::Normal ? m_edit->text() : m_edit->displayText();
}

// The offset is ignored because a line edit has one font and palette; with no runStarts the whole
// text is one run, and this is asked for its start.
QString LineEditAccess::attributesAt(int) const
{
    if (!m_edit)
        return {};
    const QPalette& p = m_edit->palette();
    return fontAttributes(m_edit->font()) + QStringLiteral("color:%1;background-color:%2;")
                                                .arg(colourValue(p.color(QPalette::Text)), colourValue(p.color(QPalette::Base)));
}

int LineEditAccess::caret() const
{
    return m_edit ? m_edit->cursorPosition() : 0;
}

void LineEditAccess::setCaret(int offset)
{
    if (m_edit)
        m_edit->setCursorPosition(offset);
}

Span LineEditAccess::selection() const
{
    if (!m_edit || !m_edit->hasSelectedText())
        return {};
    return {int(m_edit->selectionStart()), int(m_edit->selectionEnd())};
}

void LineEditAccess::select(int start, int end)
{
    if (!m_edit)
        return;
    // A collapsed span clears the selection and moves the caret, since a zero-length setSelection
    // would not drop an existing selection.
    if (start == end) {
        m_edit->deselect();
        m_edit->setCursorPosition(start);
    } else {
        // QLineEdit takes a start and a length: the span [2,5) becomes setSelection(2, 3).
        m_edit->setSelection(start, end - start);
    }
}

QRect LineEditAccess::characterRect(int offset) const
{
    if (!m_edit)
        return {};
    // The caret's rectangle is the one place the edit tells where its text
    // is drawn (after scrolling and alignment); other characters are found
    // from it by their advances.
    const QRect caretRect = m_edit->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    // displayText is measured, so in password mode the advances are those of the echo characters
    // actually drawn.
    const QString shown = m_edit->displayText();
    const QFontMetrics metrics(m_edit->font());
    // If each character advances 7 px and the caret sits at 1 with its centre at x 50, offset 3
    // lands at 50 + 21 - 7 = 64.
    const int caretAt = std::clamp(int(m_edit->cursorPosition()), 0, int(shown.size()));
    offset = std::clamp(offset, 0, int(shown.size()));
    const int x = caretRect.center().x() + metrics.horizontalAdvance(shown.left(offset))
                  - metrics.horizontalAdvance(shown.left(caretAt));
    // At the end of the text there is no character to measure; the rectangle is then one pixel
    // wide, just after the last character.
    const int width = offset < shown.size() ? metrics.horizontalAdvance(shown.mid(offset, 1)) : 0;
    return QRect(x, caretRect.top(), std::max(1, width), caretRect.height());
}

int LineEditAccess::offsetAt(QPoint point) const
{
    // The point is in the edit's own coordinates; anything outside its rectangle gives -1 rather
    // than the nearest position.
    if (!m_edit || !m_edit->rect().contains(point))
        return -1;
    return m_edit->cursorPositionAt(point);
}

void LineEditAccess::replace(int start, int end, const QString& text)
{
    if (!m_edit)
        return;
    // The whole text is rebuilt and set again; setText also clears the edit's selection and undo
    // history.
    QString all = m_edit->text();
    all.replace(start, end - start, text);
    m_edit->setText(all);
    // The caret ends after the inserted text: replacing [2,5) with "xy" leaves it at 4.
    m_edit->setCursorPosition(start + int(text.size()));
}

bool LineEditAccess::readOnly() const
{
    // An edit that has gone counts as read-only, so no editable interface is offered for it.
    return !m_edit || m_edit->isReadOnly();
}

// ---- documents

DocumentTextAccess::DocumentTextAccess(QTextEdit* edit) : m_rich(edit)
{
}

DocumentTextAccess::DocumentTextAccess(QPlainTextEdit* edit) : m_plain(edit)
{
}

// Each constructor sets only one of the two pointers; the rich one is tried first.
QTextDocument* DocumentTextAccess::document() const
{
    if (m_rich)
        return m_rich->document();
    if (m_plain)
        return m_plain->document();
    return nullptr;
}

QWidget* DocumentTextAccess::widget() const
{
    if (m_rich)
        return m_rich;
    return m_plain;
}

QString DocumentTextAccess::text() const
{
    QTextDocument* doc = document();
    return doc ? doc->toPlainText() : QString();
}

std::vector<int> DocumentTextAccess::lineStarts() const
{
    std::vector<int> starts;
    QTextDocument* doc = document();
    if (!doc)
        return starts;
    // Wrapped blocks give one start per laid-out line: a block at 40 whose lines begin at 0 and 35
    // within it gives 40 and 75. A block not laid out, or hidden, gives only its own start.
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        if (layout && layout->lineCount() > 0 && block.isVisible()) {
            for (int i = 0; i < layout->lineCount(); ++i)
                starts.push_back(block.position() + layout->lineAt(i).textStart());
        } else {
            starts.push_back(block.position());
        }
    }
    return starts;
}

std::vector<int> DocumentTextAccess::runStarts() const
{
    // Runs break where the attributes read differ, which is what a reader
    // compares; fragments of equal formats make one run.
    std::vector<int> starts;
    QTextDocument* doc = document();
    if (!doc)
        return starts;
    QString previous;
    // The first offset considered always differs from the empty starting value and so opens a run;
    // later ones open a run only on a change.
    auto consider = [&](int offset) {
        const QString here = attributesAt(offset);
        if (here != previous)
            starts.push_back(offset);
        previous = here;
    };
    // block.length() counts the block's separator, so position + length - 1 is the offset of its
    // '\n' in toPlainText().
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (f.isValid() && f.length() > 0)
                consider(f.position());
        }
        // The line break that ends the block (none after the last block).
        if (block.next().isValid())
            consider(block.position() + block.length() - 1);
    }
    return starts;
}

QString DocumentTextAccess::attributesAt(int offset) const
{
    QTextDocument* doc = document();
    QWidget* w = widget();
    if (!doc || !w)
        return {};
    const QTextBlock block = doc->findBlock(offset);
    // The block's own character format stands for an empty block that has no fragments.
    QTextCharFormat format = block.charFormat();
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        if (!f.isValid() || f.length() <= 0)
            continue;
        format = f.charFormat();
        // An offset past every fragment (the block's line break) leaves the last fragment's format
        // in place.
        if (offset < f.position() + f.length())
            break; // the fragment that holds the offset; a line break keeps the last one's
    }
    QFont font = w->font();
    // Properties the format leaves unset are taken from the widget's font.
    font = format.font().resolve(font);
    const QPalette& p = w->palette();
    // As for a line edit, colours the format does not set fall back to the palette's Text and
    // Base.
    const QColor fg = format.hasProperty(QTextFormat::ForegroundBrush) ? format.foreground().color() : p.color(QPalette::Text);
    const QColor bg = format.hasProperty(QTextFormat::BackgroundBrush) ? format.background().color() : p.color(QPalette::Base);
    QString a = fontAttributes(font);
    a += QStringLiteral("color:%1;background-color:%2;").arg(colourValue(fg), colourValue(bg));
    return a;
}

int DocumentTextAccess::caret() const
{
    if (m_rich)
        return m_rich->textCursor().position();
    if (m_plain)
        return m_plain->textCursor().position();
    return 0;
}

// Done as a collapsed selection, so any selection is dropped as the caret moves.
void DocumentTextAccess::setCaret(int offset)
{
    select(offset, offset);
}

Span DocumentTextAccess::selection() const
{
    QTextCursor c;
    if (m_rich)
        c = m_rich->textCursor();
    else if (m_plain)
        c = m_plain->textCursor();
    else
        return {};
    if (!c.hasSelection())
        return {};
    // selectionStart and selectionEnd are ordered, whichever way the selection was made.
    return {c.selectionStart(), c.selectionEnd()};
}

void DocumentTextAccess::select(int start, int end)
{
    QTextDocument* doc = document();
    if (!doc)
        return;
    QTextCursor c(doc);
    c.setPosition(start);
    // The anchor stays at start and the position moves to end, so the caret ends at end.
    c.setPosition(end, QTextCursor::KeepAnchor);
    if (m_rich)
        m_rich->setTextCursor(c);
    else if (m_plain)
        m_plain->setTextCursor(c);
}

QRect DocumentTextAccess::characterRect(int offset) const
{
    QTextDocument* doc = document();
    QWidget* w = widget();
    if (!doc || !w)
        return {};
    QTextCursor c(doc);
    c.setPosition(offset);
    QRect r;
    QWidget* viewport = nullptr;
    if (m_rich) {
        // cursorRect is a thin caret rectangle in viewport coordinates; its width is widened below
        // and its origin mapped to the widget.
        r = m_rich->cursorRect(c);
        viewport = m_rich->viewport();
    } else {
        // document() was found, so when there is no rich editor the plain one is set.
        r = m_plain->cursorRect(c);
        viewport = m_plain->viewport();
    }
    const QString text = doc->toPlainText();
    if (offset < text.size())
        r.setWidth(std::max(1, QFontMetrics(w->font()).horizontalAdvance(text.at(offset))));
    return QRect(viewport->mapTo(w, r.topLeft()), r.size());
}

int DocumentTextAccess::offsetAt(QPoint point) const
{
    QWidget* w = widget();
    if (!w || !w->rect().contains(point))
        return -1;
    // The point is given in widget coordinates, while cursorForPosition expects viewport
    // coordinates.
    if (m_rich)
        return m_rich->cursorForPosition(m_rich->viewport()->mapFrom(w, point)).position();
    return m_plain->cursorForPosition(m_plain->viewport()->mapFrom(w, point)).position();
}

void DocumentTextAccess::scrollTo(int start, int)
{
    // Scrolled so that the start shows, the caret left where it is.
    QWidget* w = widget();
    if (!w)
        return;
    const QRect r = characterRect(start);
    QScrollBar* bar = m_rich ? m_rich->verticalScrollBar() : m_plain->verticalScrollBar();
    // Nothing scrolls when the start's rectangle already lies within the widget; the end offset is
    // not used.
    if (r.top() < 0 || r.bottom() > w->height()) {
        // Adding r.top() brings the start's line to the top edge: a start drawn 300 px below the
        // top raises the bar by 300.
        if (m_rich)
            bar->setValue(bar->value() + r.top());
        else
            m_plain->centerCursor(); // a plain editor scrolls by lines, not pixels
    }
}

void DocumentTextAccess::replace(int start, int end, const QString& text)
{
    QTextDocument* doc = document();
    if (!doc)
        return;
    QTextCursor c(doc);
    c.setPosition(start);
    c.setPosition(end, QTextCursor::KeepAnchor);
    // insertText replaces what the cursor spans, as one edit of the document.
    c.insertText(text);
}

bool DocumentTextAccess::readOnly() const
{
    if (m_rich)
        return m_rich->isReadOnly();
    return !m_plain || m_plain->isReadOnly();
}

// ---- the accessible object

AccessibleText::AccessibleText(QWidget* widget, std::unique_ptr<TextAccess> access)
    : QAccessibleWidget(widget, QAccessible::EditableText), m_access(std::move(access))
{
}

void* AccessibleText::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    // Checked on each query, so a control made read-only later stops offering editing.
    if (type == QAccessible::EditableTextInterface && !m_access->readOnly())
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State AccessibleText::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    s.selectableText = true;
    s.multiLine = m_access->multiLine();
    s.readOnly = m_access->readOnly();
    s.editable = !s.readOnly;
    // Any echo mode other than Normal (Password, NoEcho, PasswordEchoOnEdit) marks a password
    // edit.
    if (auto* line = qobject_cast<QLineEdit*>(widget()))
        s.passwordEdit = line->echoMode() != QLineEdit::Normal;
    return s;
}

QString AccessibleText::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value)
        return m_access->text();
    return QAccessibleWidget::text(t);
}

void AccessibleText::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    const Span s = m_access->selection();
    // There is at most one selection, index 0; any other index, or no selection, reports 0 and 0.
    if (selectionIndex == 0 && !s.empty()) {
        *startOffset = s.start;
        *endOffset = s.end;
    } else {
        *startOffset = *endOffset = 0;
    }
}

int AccessibleText::selectionCount() const
{
    return m_access->selection().empty() ? 0 : 1;
}

void AccessibleText::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

// Removing collapses the selection at the caret rather than moving the caret.
void AccessibleText::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0) {
        const int caret = cursorPosition();
        m_access->select(caret, caret);
    }
}

void AccessibleText::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex != 0)
        return;
    // With 10 characters, setSelection(0, 3, -1) selects [3,10), and an end of 20 is clamped to
    // 10.
    const int n = characterCount();
    if (endOffset < 0)
        endOffset = n;
    m_access->select(std::clamp(startOffset, 0, n), std::clamp(endOffset, 0, n));
}

int AccessibleText::cursorPosition() const
{
    // The caret is clamped in case the control reports one past its text.
    return std::clamp(m_access->caret(), 0, characterCount());
}

void AccessibleText::setCursorPosition(int position)
{
    m_access->setCaret(std::clamp(position, 0, characterCount()));
}

QString AccessibleText::text(int startOffset, int endOffset) const
{
    const QString all = m_access->text();
    const int n = int(all.size());
    // With "hello", text(1, -1) gives "ello" and text(3, 2) gives an empty string.
    if (endOffset < 0 || endOffset > n)
        endOffset = n;
    startOffset = std::clamp(startOffset, 0, n);
    if (endOffset <= startOffset)
        return {};
    return all.mid(startOffset, endOffset - startOffset);
}

QString AccessibleText::unitText(Side side, int offset, QAccessible::TextBoundaryType type, int* start,
                                 int* end) const
{
    // Without line starts, lines fall back to paragraph starts, so a one-line edit is one line.
    const TextUnits units(m_access->text(), m_access->multiLine() ? m_access->lineStarts() : std::vector<int>{});
    // The toolkit's conventions: -2 is the caret, -1 the end of the text.
    if (offset == -2)
        offset = cursorPosition();
    else if (offset == -1)
        offset = units.length();
    const Unit unit = unitOf(type);
    Span s;
    switch (side) {
    case Side::Before: s = units.before(offset, unit); break;
    case Side::At: s = units.at(offset, unit); break;
    case Side::After: s = units.after(offset, unit); break;
    }
    *start = s.start;
    *end = s.end;
    // A negative start marks an offset outside [0, length]; both ends come back -1 and the text is
    // empty.
    if (s.start < 0)
        return {};
    return units.text().mid(s.start, s.end - s.start);
}

QString AccessibleText::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                         int* endOffset) const
{
    return unitText(Side::Before, offset, boundaryType, startOffset, endOffset);
}

QString AccessibleText::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                        int* endOffset) const
{
    return unitText(Side::After, offset, boundaryType, startOffset, endOffset);
}

QString AccessibleText::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                     int* endOffset) const
{
    return unitText(Side::At, offset, boundaryType, startOffset, endOffset);
}

int AccessibleText::characterCount() const
{
    return int(m_access->text().size());
}

QRect AccessibleText::characterRect(int offset) const
{
    QWidget* w = widget();
    // Offset == characterCount is allowed, giving the place just after the last character where
    // the caret can stand.
    if (!w || offset < 0 || offset > characterCount())
        return {};
    const QRect r = m_access->characterRect(offset);
    return QRect(w->mapToGlobal(r.topLeft()), r.size());
}

int AccessibleText::offsetAtPoint(const QPoint& point) const
{
    QWidget* w = widget();
    if (!w)
        return -1;
    // The screen point is mapped into the widget before the TextAccess sees it.
    return m_access->offsetAt(w->mapFromGlobal(point));
}

void AccessibleText::scrollToSubstring(int startIndex, int endIndex)
{
    const int n = characterCount();
    m_access->scrollTo(std::clamp(startIndex, 0, n), std::clamp(endIndex, 0, n));
}

QString AccessibleText::attributes(int offset, int* startOffset, int* endOffset) const
{
    // Runs need no line starts, so none are passed.
    const TextUnits units(m_access->text());
    if (offset == -2)
        offset = cursorPosition();
    else if (offset == -1)
        offset = units.length();
    // With run starts {5}, a length of 8 and offset 6, the run is [5,8); offset 8 also gives
    // [5,8), never an empty run at the end.
    const Span run = units.run(offset, m_access->runStarts());
    *startOffset = run.start;
    *endOffset = run.end;
    if (run.start < 0)
        return {};
    // Attributes are read at the run's start, which carries the same string as every offset in the
    // run.
    return m_access->attributesAt(run.start);
}

void AccessibleText::deleteText(int startOffset, int endOffset)
{
    replaceText(startOffset, endOffset, QString());
}

void AccessibleText::insertText(int offset, const QString& text)
{
    replaceText(offset, offset, text);
}

void AccessibleText::replaceText(int startOffset, int endOffset, const QString& text)
{
    if (m_access->readOnly())
        return;
    const int n = characterCount();
    // An end of -1 or past the text means the end; the start is then kept within [0, end].
    if (endOffset < 0 || endOffset > n)
        endOffset = n;
    // With 5 characters, replaceText(7, -1, "x") clamps the start to 5 and appends.
    startOffset = std::clamp(startOffset, 0, endOffset);
    m_access->replace(startOffset, endOffset, text);
}

// ---- installing

namespace {

// The widgets given an interface of their own, with the class they were
// when it was given: a widget being destroyed is only a QWidget by the time
// it gives up the focus, and must not be taken for what it was.
struct Maker {
    QByteArray className;
    TextAccessMaker make;
};

std::map<const QObject*, Maker>& makers()
{
    // Built on first use and keyed by object address; the destroyed connection removes each entry,
    // so a reused address never finds a stale maker.
    static std::map<const QObject*, Maker> m;
    return m;
}

bool& lineEditsToo()
{
    // Stays off until giveAccessibleTextToLineEdits sets it.
    static bool on = false;
    return on;
}

QAccessibleInterface* factory(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    // Only for the object's own class, so that the toolkit's interfaces of
    // the classes it derives from are not replaced on the way up.
    if (className == QLatin1String(object->metaObject()->className())) {
        auto it = makers().find(object);
        // The class recorded at registration must still match, so a widget part-way through
        // destruction falls through and gets no interface here.
        if (it != makers().end() && it->second.className == object->metaObject()->className())
            return new AccessibleText(widget, it->second.make(widget));
    }
    // Every line edit, at the level of its toolkit class (a dialog's own
    // derived edits included), as the toolkit's own interface is.
    if (lineEditsToo() && className == QLatin1String("QLineEdit") && makers().find(object) == makers().end()) {
        auto* line = qobject_cast<QLineEdit*>(object);
        // The spin box's inner edit is recognised only by its object name.
        if (line && object->objectName() != QLatin1String("qt_spinbox_lineedit"))
            return new AccessibleText(widget, std::make_unique<LineEditAccess>(line));
    }
    return nullptr;
}

} // namespace

accessibletext::Unit unitOf(QAccessible::TextBoundaryType type)
{
    switch (type) {
    case QAccessible::CharBoundary: return Unit::Character;
    case QAccessible::WordBoundary: return Unit::Word;
    case QAccessible::SentenceBoundary: return Unit::Sentence;
    case QAccessible::ParagraphBoundary: return Unit::Paragraph;
    case QAccessible::LineBoundary: return Unit::Line;
    case QAccessible::NoBoundary: break;
    }
    // NoBoundary, and any value not listed, reads the whole text as one unit.
    return Unit::All;
}

void giveAccessibleText(QWidget* widget, TextAccessMaker make)
{
    if (!widget || !make)
        return;
    installAccessibleFactory(factory);
    // The destroyed handler is connected only on the first registration, so registering again
    // replaces the maker without stacking handlers.
    const bool known = makers().count(widget) > 0;
    makers()[widget] = {QByteArray(widget->metaObject()->className()), std::move(make)};
    if (!known)
        QObject::connect(widget, &QObject::destroyed, [widget] { makers().erase(widget); });
}

void giveAccessibleText(QPlainTextEdit* edit)
{
    giveAccessibleText(edit, [](QWidget* w) {
        // The cast holds because this maker is registered only for the plain editor passed in.
        return std::make_unique<DocumentTextAccess>(static_cast<QPlainTextEdit*>(w));
    });
}

void giveAccessibleText(QTextEdit* edit)
{
    giveAccessibleText(edit, [](QWidget* w) { return std::make_unique<DocumentTextAccess>(static_cast<QTextEdit*>(w)); });
}

void giveAccessibleTextToLineEdits()
{
    // The flag is set before the factory is installed, so the first query already serves line
    // edits.
    lineEditsToo() = true;
    installAccessibleFactory(factory);
}

} // namespace platform
