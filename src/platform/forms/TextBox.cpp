/*
 * Wraps either a QLineEdit or a QPlainTextEdit, chosen once from TextBoxDesign.multiLine, behind
 * one Text, selection and event interface; every accessor checks m_multi to pick the editor. The
 * box filters the editor's events to raise GotFocus and KeyPress, moves focus on Tab, and raises
 * Change on each text change. The plain-text editor has no length limit of its own, so
 * enforceMaxLength cuts its text after each change.
 */
#include "platform/forms/TextBox.h"

#include "platform/accessibletext/AccessibleText.h"
#include "platform/FailurePolicy.h"

#include <QBitmap>
#include <QCursor>
#include <QFocusEvent>
#include <QPainter>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QVBoxLayout>

namespace platform {

namespace {

QFont designFont(const TextBoxDesign& d)
{
    QFont f(d.fontName);
    f.setPointSizeF(d.fontSize);
    f.setBold(d.bold);
    f.setItalic(d.italic);
    return f;
}

Qt::Alignment qtAlignment(Alignment a)
{
    switch (a) {
    case Alignment::Right: return Qt::AlignRight;
    case Alignment::Center: return Qt::AlignHCenter;
    case Alignment::Left: break;
    }
    // Left, and any value outside the enum, aligns left.
    return Qt::AlignLeft;
}

} // namespace

TextBox::TextBox(QWidget* container, const TextBoxDesign& design) : Control<QWidget>(container), m_design(design)
{
    auto* layout = new QVBoxLayout(this);
    // No margins, so the editor fills the whole box.
    layout->setContentsMargins(0, 0, 0, 0);
    QWidget* editor;
    if (design.multiLine) {
        m_multi = new QPlainTextEdit(this);
        giveAccessibleText(m_multi);
        // Tab moves on to the next control, as in the runtime's text boxes;
        // a box that kept it would trap the keyboard.
        m_multi->setTabChangesFocus(true);
        m_multi->setReadOnly(design.locked);
        // A locked box still lets the user select and copy its text.
        m_multi->setTextInteractionFlags(design.locked ? Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard
                                                       : Qt::TextEditorInteraction);
        // Bit 2 of scrollBars is the vertical bar and bit 1 the horizontal; Both (3) sets both.
        m_multi->setVerticalScrollBarPolicy((int(design.scrollBars) & 2) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        m_multi->setHorizontalScrollBarPolicy((int(design.scrollBars) & 1) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        // With a horizontal bar, lines run on instead of wrapping at the widget's edge.
        m_multi->setLineWrapMode((int(design.scrollBars) & 1) ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
        QTextOption option = m_multi->document()->defaultTextOption();
        option.setAlignment(qtAlignment(design.alignment));
        m_multi->document()->setDefaultTextOption(option);
        if (!design.border)
            m_multi->setFrameShape(QFrame::NoFrame);
        connect(m_multi, &QPlainTextEdit::textChanged, this, [this] {
            // The text is cut first, so Change reports it as it will stay.
            enforceMaxLength();
            dispatchEvent(this, [this] { emit Change(); });
        });
        editor = m_multi;
    } else {
        giveAccessibleTextToLineEdits();
        m_line = new QLineEdit(this);
        m_line->setReadOnly(design.locked);
        m_line->setAlignment(qtAlignment(design.alignment) | Qt::AlignVCenter);
        m_line->setFrame(design.border);
        // A limit of 0 or less means no limit, so the line edit keeps its own default.
        if (design.maxLength > 0)
            m_line->setMaxLength(design.maxLength);
        connect(m_line, &QLineEdit::textChanged, this, [this] { dispatchEvent(this, [this] { emit Change(); }); });
        editor = m_line;
    }
    layout->addWidget(editor);
    editor->setFont(designFont(design));
    QPalette pal = editor->palette();
    pal.setColor(QPalette::Text, toQColor(resolvedColor(design.foreColor)));
    pal.setColor(QPalette::Base, toQColor(resolvedColor(design.backColor)));
    editor->setPalette(pal);
    // Lets eventFilter see the editor's focus and key events before the editor handles them.
    editor->installEventFilter(this);
    // Focus given to the box passes on to the editor.
    setFocusProxy(editor);
}

QWidget* TextBox::editor() const
{
    return m_multi ? static_cast<QWidget*>(m_multi) : static_cast<QWidget*>(m_line);
}

QString TextBox::Text() const
{
    return m_multi ? m_multi->toPlainText() : m_line->text();
}

void TextBox::setText(const QString& text)
{
    // With MaxLength 5, "abcdefg" becomes "abcde".
    const QString cut = m_design.maxLength > 0 ? text.left(m_design.maxLength) : text;
    if (m_multi) {
        // Line breaks are CR LF in the program's texts; the editor holds LF.
        QString plain = cut;
        plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        m_multi->setPlainText(plain);
    } else {
        m_line->setText(cut);
    }
}

int TextBox::SelStart() const
{
    if (m_multi)
        return m_multi->textCursor().selectionStart();
    // QLineEdit::selectionStart is -1 when nothing is selected, so the caret position stands in.
    return m_line->hasSelectedText() ? m_line->selectionStart() : m_line->cursorPosition();
}

void TextBox::setSelStart(int start)
{
    // A start out of range lands at 0 or at the end of the text.
    start = std::clamp(start, 0, int(Text().size()));
    if (m_multi) {
        QTextCursor c = m_multi->textCursor();
        // Moving without KeepAnchor drops any selection.
        c.setPosition(start);
        m_multi->setTextCursor(c);
    } else {
        m_line->setCursorPosition(start);
    }
}

static int SelLengthOf(const QTextCursor& c)
{
    return c.selectionEnd() - c.selectionStart();
}

int TextBox::SelLength() const
{
    if (m_multi)
        return SelLengthOf(m_multi->textCursor());
    return m_line->selectionLength();
}

void TextBox::setSelLength(int length)
{
    const int start = SelStart();
    // The length is kept within the text: 10 characters with SelStart 7 allow at most 3, so 5
    // becomes 3, and a negative length becomes 0.
    length = std::clamp(length, 0, int(Text().size()) - start);
    if (m_multi) {
        QTextCursor c = m_multi->textCursor();
        c.setPosition(start);
        c.setPosition(start + length, QTextCursor::KeepAnchor);
        m_multi->setTextCursor(c);
    } else {
        m_line->setSelection(start, length);
    }
}

QString TextBox::SelText() const
{
    return m_multi ? m_multi->textCursor().selectedText() : m_line->selectedText();
}

namespace {

QCursor iconPointer()
{
    QBitmap shape(16, 16);
    QBitmap mask(16, 16);
    shape.fill(Qt::color0);
    mask.fill(Qt::color0);
    {
        QPainter s(&shape);
        QPainter m(&mask);
        s.setPen(Qt::color1);
        m.setPen(Qt::color1);
        m.setBrush(Qt::color1);
        m.drawRect(0, 0, 15, 15);
        s.drawRect(0, 0, 15, 15);
        s.drawRect(5, 5, 5, 5);
    }
    // The hot spot is at the centre of the 16×16 shape, and the mask is opaque over the whole
    // square.
    return QCursor(shape, mask, 8, 8);
}

QCursor pointerCursor(int pointer, bool multiLine)
{
    switch (pointer) {
    case 1: return Qt::ArrowCursor;
    case 2: return Qt::CrossCursor;
    case 3: return Qt::IBeamCursor;
    case 4: return iconPointer();
    case 11: return Qt::WaitCursor;
    default: return multiLine ? Qt::IBeamCursor : Qt::IBeamCursor;
    }
}

} // namespace

void TextBox::setMousePointer(int pointer)
{
    const QCursor cursor = pointerCursor(pointer, m_multi != nullptr);
    editor()->setCursor(cursor);
    if (m_multi)
        m_multi->viewport()->setCursor(cursor);
}

void TextBox::enforceMaxLength()
{
    if (!m_multi || m_design.maxLength <= 0)
        return;
    const QString text = m_multi->toPlainText();
    if (text.size() > m_design.maxLength) {
        // Blocks textChanged while the text is cut, so this runs once per user change and Change
        // fires once.
        QSignalBlocker block(m_multi);
        m_multi->setPlainText(text.left(m_design.maxLength));
        // The caret goes to the end of what remains.
        m_multi->moveCursor(QTextCursor::End);
    }
}

bool TextBox::event(QEvent* event)
{
    // The tool tip says what the box is for; assistive tools read it from
    // the editor, which is what takes the focus.
    if (event->type() == QEvent::ToolTipChange)
        editor()->setAccessibleDescription(toolTip());
    return Control<QWidget>::event(event);
}

bool TextBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == editor()) {
        if (event->type() == QEvent::FocusIn) {
            // Let the editor take the focus first, so that a handler that
            // selects text is not undone by the editor's own focus handling.
            QMetaObject::invokeMethod(this, [this] { dispatchEvent(this, [this] { emit GotFocus(); }); },
                                      Qt::QueuedConnection);
        } else if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            // Keys that isUnusedMnemonic picks are swallowed before the editor sees them.
            if (isUnusedMnemonic(key))
                return true;
            // Ctrl+Tab and Alt+Tab fall through to the key mapping below and then to the editor.
            if (m_multi && (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
                && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
                // Tab moves on, as in the runtime's text boxes: the editor
                // would type a tab when no other control can take the focus
                // (the About box's only control).
                focusNextPrevChild(key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier));
                return true;
            }
            // KeyAscii comes from the key: Enter gives 13, Backspace 8 and Escape 27. Otherwise it
            // is the first typed character when its code is below 0x8000, so that it fits a
            // positive short. Keys with no text give 0 and raise no KeyPress.
            short ascii = 0;
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
                ascii = 13;
            else if (key->key() == Qt::Key_Backspace)
                ascii = 8;
            else if (key->key() == Qt::Key_Escape)
                ascii = 27;
            else if (!key->text().isEmpty() && key->text().at(0).unicode() < 0x8000)
                ascii = short(key->text().at(0).unicode());
            if (ascii != 0) {
                short changed = ascii;
                // The handler gets `changed` by reference. Only 0 has an effect here, swallowing
                // the key; any other value lets the original key reach the editor.
                dispatchEvent(this, [&] { emit KeyPress(changed); });
                if (changed == 0)
                    return true;
            }
        }
    }
    // Every other event goes on to the base class unchanged.
    return Control<QWidget>::eventFilter(watched, event);
}

} // namespace platform
