#pragma once
// Spell checking in the journal: the Tools menu item that turns it on and
// off (remembered from run to run), the underlines, and the pop-up menu on
// a misspelt word with its suggestions, Add to Dictionary and Ignore.
//
// The dictionary is read once for the program, on a thread of its own, the
// first time a journal opens. The dream dictionary's headwords count as
// correct words; the words the user adds are kept in the user's data
// folder.

#include "platform/forms/Menu.h"
#include "platform/richtextbox/RichTextBox.h"
#include "spelling/SpellHighlighter.h"
#include "spelling/Speller.h"
#include "platform/statusbar/StatusBar.h"

#include <QObject>
#include <QPoint>

#include <memory>

namespace journal {

class JournalSpelling : public QObject {
    Q_OBJECT
public:
    // `toggle` is the Tools menu item; `edit` the Edit menu that follows the
    // spelling items in the pop-up.
    JournalSpelling(platform::RichTextBox& box, platform::StatusBar& status, platform::MenuItem& toggle,
                    platform::MenuItem& edit);
    ~JournalSpelling() override;

    // Where the headwords (vesk.txt) and the user's words and settings are
    // read from; the app folder and the user's data folder unless set.
    static void setFolders(const QString& appFolder, const QString& dataFolder);
    static QString personalWordsFile();
    // The next journal reads the dictionary and the word lists afresh, as
    // at the program's next start.
    static void readAgain();

    static QString toggleCaption();
    static QString unavailableCaption(const QString& why);
    static QString addToDictionaryCaption() { return QStringLiteral("Add to Dictionary"); }
    static QString ignoreCaption() { return QStringLiteral("Ignore"); }
    static QString noSuggestionsCaption() { return QStringLiteral("(no suggestions)"); }

    // The Tools menu item.
    void Toggle();
    bool checking() const { return m_highlighter != nullptr; }
    // The dictionary has been read (or found missing).
    bool ready() const;
    spelling::SpellHighlighter* highlighter() { return m_highlighter.get(); }

    // On a misspelt word at `textPoint` (pixels from the top left of the
    // text area): shows the spelling pop-up at `screenPoint`, with the Edit
    // menu after it, and returns true. Otherwise returns false.
    bool PopupAt(QPoint textPoint, QPoint screenPoint, bool fromKeyboard = false);

signals:
    void Ready();

private:
    void dictionaryRead();
    void apply();
    void replaceWord(int start, int length, const QString& with);

    platform::RichTextBox& m_box;
    platform::StatusBar& m_status;
    platform::MenuItem& m_toggle;
    platform::MenuItem& m_edit;
    bool m_on = true; // the menu item's tick: checking wanted
    std::unique_ptr<spelling::SpellHighlighter> m_highlighter;
};

} // namespace journal
