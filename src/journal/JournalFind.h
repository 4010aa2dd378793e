#pragma once
// Find and Replace in the journal: the Find dialog beside the window, and
// what each search did said in it and in the status panel.

#include "widgets/finddialog/FindDialog.h"
#include "platform/forms/Menu.h"
#include "platform/richtextbox/RichTextBox.h"
#include "platform/statusbar/StatusBar.h"
#include "widgets/finddialog/TextFinder.h"

#include <QObject>
#include <QPointer>

namespace journal {

class JournalFind : public QObject {
    Q_OBJECT
public:
    // The menu items run the four commands.
    JournalFind(QWidget* window, platform::RichTextBox& box, platform::StatusBar& status, platform::MenuItem& find,
                platform::MenuItem& findNext, platform::MenuItem& findPrevious, platform::MenuItem& replace);
    ~JournalFind() override;

    void Find();         // Ctrl+F
    void FindNext();     // F3
    void FindPrevious(); // Shift+F3
    void Replace();      // Ctrl+H

    widgets::FindDialog& dialog() { return *m_dialog; }

    static QString notFoundText(const QString& what);
    static QString wrappedText(bool backward);
    // Short enough for the status panel.
    static QString replacedText(const QString& what, int count);

private:
    void show(bool replacing);
    void search(bool backward);
    void report(widgets::TextFinder::Found found, const QString& what, bool backward);
    void replaceOne();
    void replaceAll();
    textsearch::MatchOptions options() const;
    void tell(const QString& note);

    platform::RichTextBox& m_box;
    platform::StatusBar& m_status;
    widgets::TextFinder m_finder;
    QPointer<widgets::FindDialog> m_dialog;
    QString m_told; // what the status panel was last told; empty: nothing
};

} // namespace journal
