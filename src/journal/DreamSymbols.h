#pragma once
// The dream's symbols in the journal: Interpret Dream reads the written
// dream (or the selection) against the dictionary and lists every headword
// found, with how often it occurs and its interpretation, in a panel beside
// the text. Word forms count under their headword ("flew" under "fly"),
// filler is never listed, and a headword whose everyday use is not the
// symbol ("saw", "well") only where it stands as one (SymbolReading.h); Look Up shows the interpretation of one word, as the main
// window's search gives it. While the panel is open it follows the text: a
// short pause in typing reads the dream again, without touching the focus,
// the caret or the selection.
//
// The headwords come from the program's shared index of the dictionary
// (built off the window thread); a long text is read off the window thread
// too, the panel saying so meanwhile. A dictionary that cannot be read gives
// the panel the reason, and the journal goes on as before.
//
// One object for the journal's life: attach() adds the panel and the menu
// items to a newly loaded window, detach() lets go of them when it unloads;
// whether the panel was open is kept in between.

#include "platform/forms/Menu.h"
#include "platform/richtextbox/RichTextBox.h"
#include "dictionary/SymbolIndexKeeper.h"
#include "widgets/symbolpanel/SymbolPanel.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <memory>
#include <vector>

namespace journal {

class DreamSymbols : public QObject {
    Q_OBJECT
public:
    // The pause in typing after which an open panel reads the dream again.
    static constexpr int kPauseMs = 600;
    // Texts longer than this, in characters, are read off the window thread.
    static constexpr int kLongText = 200 * 1024;
    // The answer box of the main window shows at most this many characters.
    static constexpr int kShownAnswerLength = 1900;

    explicit DreamSymbols(QObject* parent = nullptr);
    ~DreamSymbols() override;

    // The folder the dictionary is read from: the app folder unless set.
    void setDictionaryFolder(const QString& folder) { m_folder = folder; }

    struct Items {
        platform::MenuItem* mnuInterpret = nullptr;      // Tools
        platform::MenuItem* mnuLookUpPopup = nullptr;    // the text's pop-up menu
        platform::MenuItem* mnuInterpretPopup = nullptr; // the text's pop-up menu
    };
    // Call before the window's own MouseDown handler is connected: Look Up
    // needs the point of the right click that opened the pop-up menu.
    void attach(QWidget& window, platform::RichTextBox& box, platform::MenuItem& tools, platform::MenuItem& popup);
    void detach();

    const Items& items() const { return m_items; }
    widgets::SymbolPanel* panel() const { return m_panel; }
    // The width the panel takes from the text, in twips; 0 while closed.
    int sideWidth() const;
    // A reading is under way off the window thread.
    bool reading() const { return m_reading; }

    void InterpretDream();
    void LookUp();

signals:
    // The panel opened or closed: the text's width changes.
    void SideChanged();
    // The panel shows a new reading, message or lookup.
    void Shown();

private:
    struct Found {
        QString symbol;
        std::vector<std::pair<int, int>> at; // begin and end in the box's text
    };
    struct Reading;

    std::string dictionaryFile() const;
    std::shared_ptr<dict::SymbolIndexKeeper> keeper();
    void read(bool selectionOnly);
    void show(const Reading& reading);
    void showFailure(const QString& reason);
    void openPanel();
    void rowClicked(int row);
    void textChanged();
    void indexBuilt();
    void speakResult(const QString& text);
    QString wordAt(int position) const;
    // Matches the text, groups the matches by headword and looks up each
    // one's answer as the search would; runs on any thread.
    static void readText(Reading& out, const dict::SymbolIndex& index, const std::string& path, const QString& text,
                         int offset);

    QString m_folder;
    QPointer<platform::RichTextBox> m_box;
    QPointer<widgets::SymbolPanel> m_panel;
    Items m_items;
    bool m_open = false; // the panel is open; kept while the journal is unloaded
    double m_share = widgets::SymbolPanel::kDefaultShare; // the panel's share of the window, kept likewise
    QTimer m_pause;
    std::shared_ptr<dict::SymbolIndexKeeper> m_keeper;
    int m_listener = 0;
    bool m_waitingForIndex = false;
    bool m_waitingForSelection = false;
    bool m_reading = false;
    unsigned m_generation = 0;   // of the reading the panel waits for
    unsigned m_changes = 0;      // edits of the text so far
    unsigned m_readAtChanges = 0; // m_changes when the rows were read
    std::vector<Found> m_found;  // the rows shown, in order
    int m_pointPosition = -1;    // the character under the last right click
    bool m_speakResult = false;  // the next result answers a command: a screen reader speaks it
};

} // namespace journal
