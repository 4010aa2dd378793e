#pragma once
// Headwords offered under the search box while a word is typed: those that
// begin with the typed text, lower-cased as the search lower-cases it, in
// the dictionary's order, at most ten. Choosing one puts it into the box and
// searches; typing and Enter without choosing search exactly as before.
//
// The headwords come from the program's shared index of the dictionary,
// built off the window thread and built again when the file changes; until
// it is ready nothing is offered and nothing waits for it.

#include "widgets/completionlist/CompletionList.h"
#include "dictionary/SymbolIndexKeeper.h"

#include <QObject>

#include <functional>
#include <memory>

namespace forms {

class SymbolCompletion : public QObject {
    Q_OBJECT
public:
    static constexpr int kMostOffered = 10;

    // Lives as long as `window`. `dictionaryFolder` names the folder the
    // dictionary is read from, asked each time it is needed.
    SymbolCompletion(QWidget& window, platform::TextBox& box, std::function<QString()> dictionaryFolder);
    ~SymbolCompletion() override;

    widgets::CompletionList& list() { return *m_list; }

signals:
    // A headword was clicked; it is in the box, ready to be searched.
    void Chosen();

private:
    void offer(const QString& typed);
    std::shared_ptr<dict::SymbolIndexKeeper> keeper();

    platform::TextBox& m_box;
    widgets::CompletionList* m_list;
    std::function<QString()> m_folder;
    std::shared_ptr<dict::SymbolIndexKeeper> m_keeper;
    int m_listener = 0;
};

} // namespace forms
