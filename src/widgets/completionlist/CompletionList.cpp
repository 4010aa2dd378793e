#include "widgets/completionlist/CompletionList.h"

#include <QAccessible>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace widgets {

using namespace platform;

CompletionList::CompletionList(TextBox& box, QWidget* window, const QFont& font, ColorRef foreColor,
                               ColorRef backColor)
    : QFrame(window), m_box(&box), m_editor(box.editor()), m_list(new QListWidget(this))
{
    setObjectName(QStringLiteral("CompletionList"));
    setFrameShape(QFrame::Box);
    setLineWidth(1);
    // Never the focus: the keyboard stays in the box while the list shows.
    setFocusPolicy(Qt::NoFocus);
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setFont(font);
    // Every line is one line of text in one font: laid out without measuring
    // each of them, which would shape every line's text again.
    m_list->setUniformItemSizes(true);
    m_list->setAccessibleName(tr("Matching symbols"));
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, toQColor(resolvedColor(foreColor)));
    pal.setColor(QPalette::Text, toQColor(resolvedColor(foreColor)));
    pal.setColor(QPalette::Base, toQColor(resolvedColor(backColor)));
    pal.setColor(QPalette::Window, toQColor(resolvedColor(backColor)));
    pal.setColor(QPalette::Highlight, toQColor(resolvedColor(foreColor)));
    pal.setColor(QPalette::HighlightedText, toQColor(resolvedColor(backColor)));
    // The chosen line looks chosen although the list never has the focus.
    pal.setColor(QPalette::Inactive, QPalette::Highlight, toQColor(resolvedColor(foreColor)));
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText, toQColor(resolvedColor(backColor)));
    setPalette(pal);
    m_list->setPalette(pal);
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(m_list);
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { choose(m_list->row(item)); });

    // Styled, laid out and drawn once now, so that the first keystroke that
    // shows the list does not pay for it.
    m_list->addItem(QStringLiteral("abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    m_list->setCurrentRow(0);
    resize(240, 40);
    (void)grab();
    m_rowHeight = std::max(m_list->sizeHintForRow(0), QFontMetrics(font).height());
    m_list->clear();

    box.editor()->installEventFilter(this);
    if (auto* line = qobject_cast<QLineEdit*>(box.editor()))
        connect(line, &QLineEdit::textEdited, this, &CompletionList::TextEdited);
    // Lines offered for one text are no use for another that the program put
    // there (the search writes the lower-cased word back).
    connect(&box, &TextBox::Change, this, [this] {
        if (m_box && m_box->Text() != m_offeredFor)
            hide();
    });
    hide();
}

void CompletionList::SetItems(const QStringList& items)
{
    m_items = items;
    m_list->clear();
    if (items.isEmpty() || !m_box) {
        hide();
        return;
    }
    m_offeredFor = m_box->Text();
    m_list->addItems(items);
    m_list->setCurrentRow(-1);
    place();
    show();
    raise();
}

void CompletionList::ClickItem(int index)
{
    choose(index);
}

void CompletionList::choose(int index)
{
    if (index < 0 || index >= m_items.size() || !m_box)
        return;
    const QString text = m_items.at(index);
    hide();
    m_box->setText(text);
    emit Chosen(text);
}

// The list view tells a screen reader of the line the arrow keys choose as
// the focus, although the keys stay in the box; leaving the list (Up from
// its first line, Esc, Enter) gives the focus back to the box in a screen
// reader's eyes too.
void CompletionList::leaveList()
{
    if (!QAccessible::isActive() || !m_box)
        return;
    QAccessibleEvent focus(m_box->editor(), QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
}

// Under the box, from its left edge, as wide as the box or the longest line
// needs, inside the window.
void CompletionList::place()
{
    QWidget* window = parentWidget();
    if (!m_box || !window)
        return;
    const QRect box = m_box->geometry();
    const QFontMetrics fm(m_list->font());
    int widest = 0;
    for (const QString& item : m_items)
        widest = std::max(widest, fm.horizontalAdvance(item));
    const int width = std::min(std::max(box.width(), widest + 16), window->width() - box.left());
    const int height = m_rowHeight * int(m_items.size()) + 2 * frameWidth() + 2;
    setGeometry(box.left(), box.bottom() + 1, width, height);
}

bool CompletionList::eventFilter(QObject* watched, QEvent* event)
{
    // The editor is compared, not reached through the box: its last events
    // come while the box is being destroyed, no longer a text box.
    if (watched != m_editor.data())
        return QFrame::eventFilter(watched, event);
    if (event->type() == QEvent::FocusOut) {
        hide();
    } else if (event->type() == QEvent::KeyPress && !isHidden()) {
        auto* key = static_cast<QKeyEvent*>(event);
        const int count = int(m_items.size());
        switch (key->key()) {
        case Qt::Key_Down:
            m_list->setCurrentRow(std::min(m_list->currentRow() + 1, count - 1));
            return true;
        case Qt::Key_Up:
            // Up from the first line leaves the list: Enter is then the box's own.
            m_list->setCurrentRow(std::max(m_list->currentRow() - 1, -1));
            if (m_list->currentRow() < 0)
                leaveList();
            return true;
        case Qt::Key_Escape:
            if (m_list->currentRow() >= 0)
                leaveList();
            hide();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter: {
            const int current = m_list->currentRow();
            if (current >= 0)
                leaveList();
            hide();
            if (current >= 0)
                m_box->setText(m_items.at(current));
            return false; // the box's own Enter follows: the search
        }
        default:
            break;
        }
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace widgets
