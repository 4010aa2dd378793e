#include "forms/main/SymbolCompletion.h"

#include "forms/main/DictionarySearch.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>

namespace forms {

namespace {

// The list's colours and font are the search box's (navy on light blue,
// Times New Roman bold italic), a little smaller to fit ten lines above the
// bottom of the window.
constexpr platform::ColorRef kNavy = 0x00800000;
constexpr platform::ColorRef kLightBlue = 0x00FFDFC8;

QFont listFont()
{
    QFont f(QStringLiteral("Times New Roman"));
    f.setPointSizeF(11);
    f.setBold(true);
    f.setItalic(true);
    return f;
}

} // namespace

SymbolCompletion::SymbolCompletion(QWidget& window, platform::TextBox& box, std::function<QString()> dictionaryFolder)
    : QObject(&window)
    , m_box(box)
    , m_list(new widgets::CompletionList(box, &window, listFont(), kNavy, kLightBlue))
    , m_folder(std::move(dictionaryFolder))
{
    connect(m_list, &widgets::CompletionList::TextEdited, this, &SymbolCompletion::offer);
    connect(m_list, &widgets::CompletionList::Chosen, this, &SymbolCompletion::Chosen);
    keeper(); // starts indexing now, so that the first keystroke finds it ready
}

SymbolCompletion::~SymbolCompletion()
{
    if (m_keeper)
        m_keeper->removeListener(m_listener);
}

std::shared_ptr<dict::SymbolIndexKeeper> SymbolCompletion::keeper()
{
    const std::string path = QFile::encodeName(dictionaryPath(m_folder())).toStdString();
    if (!m_keeper || m_keeper->path() != path) {
        if (m_keeper)
            m_keeper->removeListener(m_listener);
        m_keeper = dict::SymbolIndexKeeper::forFile(path);
        // A build that ends while the user is typing offers at once.
        m_listener = m_keeper->addListener([guard = QPointer<SymbolCompletion>(this)] {
            QMetaObject::invokeMethod(QCoreApplication::instance(), [guard] {
                if (guard && guard->m_box.editor()->hasFocus() && !guard->m_box.Text().isEmpty())
                    guard->offer(guard->m_box.Text());
            }, Qt::QueuedConnection);
        });
        m_keeper->current();
    }
    return m_keeper;
}

void SymbolCompletion::offer(const QString& typed)
{
    const dict::SymbolIndexKeeper::State state = keeper()->current();
    if (typed.isEmpty() || !state.index) {
        m_list->SetItems({});
        return;
    }
    const QList<uint> ucs4 = lowerCased(typed).toUcs4();
    const std::u32string prefix(ucs4.begin(), ucs4.end());
    QStringList items;
    for (std::uint32_t id : state.index->startingWith(prefix, kMostOffered)) {
        const std::string_view h = state.index->headwordUtf8(id);
        items << QString::fromUtf8(h.data(), qsizetype(h.size()));
    }
    // A lone headword that is exactly what was typed offers nothing new.
    if (items.size() == 1 && items.front() == lowerCased(typed))
        items.clear();
    m_list->SetItems(items);
}

} // namespace forms
