/*
 * Builds a modeless find-and-replace dialog whose buttons and F3 keys only raise signals; the
 * owning window reads the boxes and check boxes through the getters, does the search itself, and
 * writes back what happened with setNote. ShowFind is what shows it: it hides or shows the replace
 * row and its two buttons, and puts the focus in the find box. Editing the find text clears the
 * note. Hiding the dialog hands activation back to the owner's top-level window.
 */
#include "widgets/finddialog/FindDialog.h"

#include "platform/forms/AccessibleRole.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace widgets {

FindDialog::FindDialog(QWidget* window) : QDialog(window)
{
    setObjectName(QStringLiteral("FindDialog"));
    // Not modal, and shown with show() rather than exec(), so the user can go on working in the
    // text while the dialog stays open.
    setModal(false);
    setSizeGripEnabled(false);

    auto* findLabel = new QLabel(QStringLiteral("Fi&nd what:"), this);
    m_find = new QLineEdit(this);
    m_find->setObjectName(QStringLiteral("FindWhat"));
    // The "&" in each label marks its access key; the buddy sends that key to the box rather than
    // to the label.
    findLabel->setBuddy(m_find);
    m_replaceLabel = new QLabel(QStringLiteral("Re&place with:"), this);
    m_replace = new QLineEdit(this);
    m_replace->setObjectName(QStringLiteral("ReplaceWith"));
    m_replaceLabel->setBuddy(m_replace);
    m_matchCase = new QCheckBox(QStringLiteral("Match &case"), this);
    m_matchCase->setObjectName(QStringLiteral("MatchCase"));
    m_wholeWords = new QCheckBox(QStringLiteral("&Whole words only"), this);
    m_wholeWords->setObjectName(QStringLiteral("WholeWords"));
    m_note = new QLabel(this);
    m_note->setObjectName(QStringLiteral("Note"));
    m_note->setWordWrap(true);
    m_note->setMinimumWidth(240);
    // The note is said as a notification when it is written; as a label a
    // screen reader would read it a second time with the dialog around it.
    platform::giveAccessibleRole(m_note, QAccessible::Notification);

    m_findNext = new QPushButton(QStringLiteral("&Find Next"), this);
    m_findNext->setObjectName(QStringLiteral("FindNextButton"));
    // Find Next is the default button, so Enter in either box presses it.
    m_findNext->setDefault(true);
    m_findPrevious = new QPushButton(QStringLiteral("Find Pre&vious"), this);
    m_findPrevious->setObjectName(QStringLiteral("FindPreviousButton"));
    m_replaceOne = new QPushButton(QStringLiteral("&Replace"), this);
    m_replaceOne->setObjectName(QStringLiteral("ReplaceButton"));
    m_replaceAll = new QPushButton(QStringLiteral("Replace &All"), this);
    m_replaceAll->setObjectName(QStringLiteral("ReplaceAllButton"));
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("CloseButton"));
    // The other buttons lose auto-default, so when the focus is on one of them, Enter still
    // presses Find Next and not that button.
    for (QPushButton* b : {m_findPrevious, m_replaceOne, m_replaceAll, close})
        b->setAutoDefault(false);

    auto* grid = new QGridLayout;
    grid->addWidget(findLabel, 0, 0);
    grid->addWidget(m_find, 0, 1);
    grid->addWidget(m_replaceLabel, 1, 0);
    grid->addWidget(m_replace, 1, 1);
    grid->addWidget(m_matchCase, 2, 0, 1, 2);
    grid->addWidget(m_wholeWords, 3, 0, 1, 2);
    grid->addWidget(m_note, 4, 0, 1, 2);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {m_findNext, m_findPrevious, m_replaceOne, m_replaceAll, close})
        buttons->addWidget(b);
    buttons->addStretch();
    auto* outer = new QHBoxLayout(this);
    outer->addLayout(grid, 1);
    outer->addLayout(buttons);
    // With a fixed size the dialog always takes its layout's size hint, so hiding the replace row
    // in ShowFind shrinks the dialog to fit.
    outer->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_findNext, &QPushButton::clicked, this, &FindDialog::FindNext);
    connect(m_findPrevious, &QPushButton::clicked, this, &FindDialog::FindPrevious);
    connect(m_replaceOne, &QPushButton::clicked, this, &FindDialog::Replace);
    connect(m_replaceAll, &QPushButton::clicked, this, &FindDialog::ReplaceAll);
    // Close rejects the dialog, which hides it, so hideEvent runs as it would for any other way of
    // hiding.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // A note about the last search no longer holds for another one.
    connect(m_find, &QLineEdit::textEdited, this, [this] { setNote(QString()); });
}

void FindDialog::ShowFind(bool replacing)
{
    // Kept so the owner can ask Replacing() which mode the dialog was last shown in.
    m_replacing = replacing;
    setWindowTitle(replacing ? QStringLiteral("Replace") : QStringLiteral("Find"));
    m_replaceLabel->setVisible(replacing);
    m_replace->setVisible(replacing);
    m_replaceOne->setVisible(replacing);
    m_replaceAll->setVisible(replacing);
    // raise and activateWindow bring an already open dialog in front of the window and give it the
    // keyboard; the find text is then selected, so typing replaces it.
    show();
    raise();
    activateWindow();
    m_find->setFocus(Qt::OtherFocusReason);
    m_find->selectAll();
}

QString FindDialog::FindWhat() const
{
    return m_find->text();
}

void FindDialog::setFindWhat(const QString& text)
{
    // QLineEdit does not raise textEdited for setText, so text set by the program leaves the note
    // as it was.
    m_find->setText(text);
}

QString FindDialog::ReplaceWith() const
{
    return m_replace->text();
}

void FindDialog::setReplaceWith(const QString& text)
{
    m_replace->setText(text);
}

bool FindDialog::MatchCase() const
{
    return m_matchCase->isChecked();
}

bool FindDialog::WholeWords() const
{
    return m_wholeWords->isChecked();
}

QString FindDialog::Note() const
{
    return m_note->text();
}

void FindDialog::setNote(const QString& note)
{
    m_note->setText(note);
}

// F3 and Shift+F3 go on finding while the dialog has the focus, as they do
// in the text.
void FindDialog::keyPressEvent(QKeyEvent* event)
{
    // F3 is handled here, before QDialog sees it; only Shift is tested, so F3 with any other
    // modifier finds forward.
    if (event->key() == Qt::Key_F3) {
        if (event->modifiers() & Qt::ShiftModifier)
            emit FindPrevious();
        else
            emit FindNext();
        // Accepted and returned, so the key goes no further.
        event->accept();
        return;
    }
    // Every other key goes to QDialog, which handles Enter for the default button and Esc for
    // reject.
    QDialog::keyPressEvent(event);
}

} // namespace widgets

namespace widgets {

// The keyboard goes back to the window the dialog belongs to (without a
// window manager nobody else gives it back, and the window's keys would
// not reach it).
void FindDialog::hideEvent(QHideEvent* event)
{
    // The owner may be a child widget, so its top-level window is the one activated and raised.
    QDialog::hideEvent(event);
    if (QWidget* owner = parentWidget()) {
        owner->window()->activateWindow();
        owner->window()->raise();
    }
}

} // namespace widgets
