#include "journal/JournalFind.h"

#include "platform/accessibletext/Announce.h"

namespace journal {

using namespace platform;
using namespace widgets;

JournalFind::JournalFind(QWidget* window, RichTextBox& box, StatusBar& status, MenuItem& find, MenuItem& findNext,
                         MenuItem& findPrevious, MenuItem& replace)
    : m_box(box), m_status(status), m_finder(box), m_dialog(new FindDialog(window))
{
    connect(&find, &MenuItem::Click, this, &JournalFind::Find);
    connect(&findNext, &MenuItem::Click, this, &JournalFind::FindNext);
    connect(&findPrevious, &MenuItem::Click, this, &JournalFind::FindPrevious);
    connect(&replace, &MenuItem::Click, this, &JournalFind::Replace);
    connect(m_dialog, &FindDialog::FindNext, this, [this] { search(false); });
    connect(m_dialog, &FindDialog::FindPrevious, this, [this] { search(true); });
    connect(m_dialog, &FindDialog::Replace, this, &JournalFind::replaceOne);
    connect(m_dialog, &FindDialog::ReplaceAll, this, &JournalFind::replaceAll);
    // A search's message is about the text as it was: the next edit (typing,
    // Undo, New, a format) takes it away, unless something else has written
    // to the panel since.
    connect(&box, &QTextEdit::textChanged, this, [this] {
        if (m_told.isEmpty())
            return;
        StatusPanel& panel = m_status.Panels(QStringLiteral("status"));
        if (panel.Text() == m_told)
            panel.setText(QString());
        m_told.clear();
    });
}

// The dialog belongs to the window and goes with it.
JournalFind::~JournalFind() = default;

QString JournalFind::notFoundText(const QString& what)
{
    return QStringLiteral("\"%1\" was not found.").arg(what);
}

QString JournalFind::wrappedText(bool backward)
{
    return backward ? QStringLiteral("Continued from the end.") : QStringLiteral("Continued from the start.");
}

QString JournalFind::replacedText(const QString& what, int count)
{
    if (count == 0)
        return notFoundText(what);
    return count == 1 ? QStringLiteral("Replaced 1 occurrence.")
                      : QStringLiteral("Replaced %1 occurrences.").arg(count);
}

void JournalFind::Find()
{
    show(false);
}

void JournalFind::Replace()
{
    show(true);
}

void JournalFind::FindNext()
{
    search(false);
}

void JournalFind::FindPrevious()
{
    search(true);
}

// A selection within one line is what the user wants to find.
void JournalFind::show(bool replacing)
{
    const QString selected = m_box.SelText();
    if (!selected.isEmpty() && !selected.contains(u'\n'))
        m_dialog->setFindWhat(selected);
    m_dialog->setNote(QString());
    m_dialog->ShowFind(replacing);
}

textsearch::MatchOptions JournalFind::options() const
{
    textsearch::MatchOptions o;
    o.matchCase = m_dialog->MatchCase();
    o.wholeWords = m_dialog->WholeWords();
    return o;
}

void JournalFind::tell(const QString& note)
{
    m_dialog->setNote(note);
    m_status.Panels(QStringLiteral("status")).setText(note);
    m_told = note;
    // Said, too: the dialog keeps the focus, and a screen reader would not
    // hear a note that appears elsewhere.
    platform::announce(m_dialog && m_dialog->isVisible() ? static_cast<QWidget*>(m_dialog) : &m_box, note);
}

void JournalFind::report(TextFinder::Found found, const QString& what, bool backward)
{
    switch (found) {
    case TextFinder::Found::Yes: tell(QString()); break;
    case TextFinder::Found::AfterWrapping: tell(wrappedText(backward)); break;
    case TextFinder::Found::No: tell(notFoundText(what)); break;
    }
}

void JournalFind::search(bool backward)
{
    const QString what = m_dialog->FindWhat();
    // Nothing to look for yet: F3 asks what.
    if (what.isEmpty()) {
        show(false);
        return;
    }
    report(m_finder.find(what, options(), backward), what, backward);
}

void JournalFind::replaceOne()
{
    const QString what = m_dialog->FindWhat();
    if (!what.isEmpty())
        report(m_finder.replace(what, m_dialog->ReplaceWith(), options()), what, false);
}

void JournalFind::replaceAll()
{
    const QString what = m_dialog->FindWhat();
    if (what.isEmpty())
        return;
    tell(replacedText(what, m_finder.replaceAll(what, m_dialog->ReplaceWith(), options())));
}

} // namespace journal
