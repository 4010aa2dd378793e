#include "platform/richtextbox/RichTextBox.h"

#include "platform/forms/Events.h"

#include <QImage>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTextDocumentFragment>

// Keys, the mouse and pasted text: what the box does beyond QTextEdit.

namespace platform {

bool RichTextBox::event(QEvent* event)
{
    // Left unaccepted, the key goes to the window's shortcuts instead.
    if (event->type() == QEvent::ShortcutOverride && !m_windowKeys.isEmpty()) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QKeySequence pressed(QKeyCombination(key->modifiers() & ~Qt::KeypadModifier, Qt::Key(key->key())));
        if (m_windowKeys.contains(pressed)) {
            event->ignore();
            return true;
        }
    }
    return QTextEdit::event(event);
}

void RichTextBox::keyPressEvent(QKeyEvent* event)
{
    // Alt+Backspace is the journal's Undo keystroke, as in old Windows editors.
    if (event->key() == Qt::Key_Backspace
        && (event->modifiers() & ~Qt::KeypadModifier) == Qt::AltModifier) {
        undo();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Menu
        || (event->key() == Qt::Key_F10 && (event->modifiers() & ~Qt::KeypadModifier) == Qt::ShiftModifier)) {
        const QPoint caret = cursorRect().center();
        emit PopupKey(caret, viewport()->mapToGlobal(caret));
        event->accept();
        return;
    }
    // Ctrl+Y redoes, as in most word processors, beside the desktop's own key.
    if (event->key() == Qt::Key_Y && (event->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier) {
        redo();
        event->accept();
        return;
    }
    if (isUnusedMnemonic(event)) {
        event->accept();
        return;
    }
    // Tab types a tab here, so Ctrl+Tab and Ctrl+Shift+Tab move the focus on,
    // as in other editors.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if ((event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)
        && (mods == Qt::ControlModifier || mods == (Qt::ControlModifier | Qt::ShiftModifier))) {
        // The editor's own override keeps the focus while it is editable.
        QWidget::focusNextPrevChild(event->key() == Qt::Key_Tab && !(mods & Qt::ShiftModifier));
        event->accept();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void RichTextBox::mousePressEvent(QMouseEvent* event)
{
    int button = 0;
    switch (event->button()) {
    case Qt::LeftButton: button = 1; break;
    case Qt::RightButton: button = 2; break;
    case Qt::MiddleButton: button = 4; break;
    default: break;
    }
    const Qt::KeyboardModifiers m = event->modifiers();
    const int shift = (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
    const QPointF pos = event->position();
    emit MouseDown(button, shift, pos.x() * twipsPerPixelX(), pos.y() * twipsPerPixelY());
    QTextEdit::mousePressEvent(event);
}

bool RichTextBox::canInsertFromMimeData(const QMimeData* source) const
{
    return source && (source->hasHtml() || source->hasText());
}

void RichTextBox::insertFromMimeData(const QMimeData* source)
{
    if (!source)
        return;
    QTextDocumentFragment fragment;
    if (source->hasHtml())
        fragment = QTextDocumentFragment::fromHtml(source->html(), document());
    else if (source->hasText())
        fragment = QTextDocumentFragment::fromPlainText(source->text());
    else
        return;
    QTextCursor c = textCursor();
    c.insertFragment(fragment);
    setTextCursor(c);
    ensureCursorVisible();
}

QVariant RichTextBox::loadResource(int type, const QUrl& name)
{
    Q_UNUSED(name);
    // Not null, or QTextDocument would go and read local files itself.
    if (type == QTextDocument::ImageResource) {
        QImage blank(1, 1, QImage::Format_ARGB32);
        blank.fill(Qt::transparent);
        return blank;
    }
    return QVariant(QStringLiteral(""));
}

} // namespace platform
