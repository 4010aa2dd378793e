/*
 * Finds the dream-dictionary symbols in the journal's rich text box and lists them, with their
 * counts and meanings, in a side panel. There are also commands to interpret the whole dream or
 * the selection and to look up one word. attach wires the box, the panel and the menu items;
 * detach drops them but remembers whether the panel was open. Edits restart a single-shot pause
 * timer that calls read. read takes the index from a keeper, waits for indexBuilt if the index is
 * not ready yet, reads short texts at once and long texts on the thread pool. Every reading
 * carries a generation number, and a result is shown only while that number still matches
 * m_generation. m_speakResult lets a screen reader speak only the results of the user's own
 * commands.
 */
#include "journal/DreamSymbols.h"

#include "platform/accessibletext/Announce.h"
#include "dictionary/Dictionary.h"
#include "core/ReadError.h"
#include "platform/window/Screen.h"
#include "dictionary/SymbolIndex.h"
#include "dictionary/SymbolReading.h"
#include "core/TextCodec.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeySequence>
#include <QThreadPool>

#include <cmath>

namespace journal {

using namespace platform;
using namespace widgets;

namespace {

QString fromU32(std::u32string_view s)
{
    return QString::fromUcs4(s.data(), qsizetype(s.size()));
}

std::u32string toU32(const QString& s)
{
    const QList<uint> ucs4 = s.toUcs4();
    return std::u32string(ucs4.begin(), ucs4.end());
}

// A missing answer becomes a translated placeholder. A present one is cut to kShownAnswerLength
// UTF-32 code points before conversion, so a character outside the BMP counts once, and a shorter
// answer is kept whole.
QString shownAnswer(const std::optional<std::u32string>& answer)
{
    if (!answer)
        return QCoreApplication::translate("DreamSymbols", "(The dictionary gives no interpretation for it.)");
    return fromU32(std::u32string_view(*answer).substr(0, DreamSymbols::kShownAnswerLength));
}

} // namespace

// The result of one reading, shared with a worker thread through a shared_ptr for long texts.
// found and meanings are parallel: index i of each belongs to the same symbol. When failure is
// set, found stays empty.
struct DreamSymbols::Reading {
    unsigned generation = 0;
    bool selection = false;
    std::vector<Found> found;
    std::vector<QString> meanings;
    std::optional<QString> failure;
};

DreamSymbols::DreamSymbols(QObject* parent) : QObject(parent)
{
    // Each textChanged restarts this timer, so a reading happens only after kPauseMs with no
    // edits, and only while the panel is visible.
    m_pause.setSingleShot(true);
    m_pause.setInterval(kPauseMs);
    connect(&m_pause, &QTimer::timeout, this, [this] {
        if (m_panel && !m_panel->isHidden())
            read(false);
    });
}

DreamSymbols::~DreamSymbols()
{
    // Removing the listener stops later callbacks from the keeper; a callback already queued is
    // still stopped by its QPointer guard.
    if (m_keeper)
        m_keeper->removeListener(m_listener);
}

void DreamSymbols::attach(QWidget& window, RichTextBox& box, MenuItem& tools, MenuItem& popup)
{
    m_box = &box;
    m_panel = new SymbolPanel(&window, &box);
    m_found.clear();
    m_reading = false;
    // Raising the generation drops any reading from an earlier window when it comes back.
    ++m_generation;

    m_items.mnuInterpret = tools.addItem(QStringLiteral("mnuInterpret"), tr("&Interpret Dream"));
    m_items.mnuInterpret->setShortcut(QKeySequence(Qt::Key_F8));
    m_items.mnuLookUpPopup = popup.addItem(QStringLiteral("mnuLookUpPopup"), tr("&Look Up"));
    m_items.mnuLookUpPopup->setPopupOnly(true);
    m_items.mnuInterpretPopup = popup.addItem(QStringLiteral("mnuInterpretPopup"), tr("&Interpret Dream"));
    m_items.mnuInterpretPopup->setPopupOnly(true);
    connect(m_items.mnuInterpret, &MenuItem::Click, this, &DreamSymbols::InterpretDream);
    connect(m_items.mnuInterpretPopup, &MenuItem::Click, this, &DreamSymbols::InterpretDream);
    connect(m_items.mnuLookUpPopup, &MenuItem::Click, this, &DreamSymbols::LookUp);

    connect(&box, &QTextEdit::textChanged, this, &DreamSymbols::textChanged);
    connect(&box, &RichTextBox::MouseDown, this, [this](int button, int, double x, double y) {
        if (button != 2 || !m_box)
            return;
        // Pointer coordinates arrive in twips and are turned into pixels at 1440 twips per inch
        // over the box's logical DPI; the max(1, …) keeps the divisor non-zero. For example, at 96
        // dpi 1500 twips become pixel 100.
        const double twipsPerPixel = 1440.0 / std::max(1, m_box->logicalDpiX());
        const QPoint at(int(std::lround(x / twipsPerPixel)), int(std::lround(y / twipsPerPixel)));
        m_pointPosition = m_box->cursorForPosition(at).position();
    });
    // Opened from the keyboard, the pop-up looks up the word at the caret.
    connect(&box, &RichTextBox::PopupKey, this, [this] { m_pointPosition = -1; });
    connect(m_panel, &SymbolPanel::RowClicked, this, &DreamSymbols::rowClicked);
    // The width the user gave the panel stays while the program runs.
    m_panel->setShare(m_share);
    connect(m_panel, &SymbolPanel::ShareChanged, this, [this](double share) {
        m_share = share;
        emit SideChanged();
    });
    connect(m_panel, &SymbolPanel::VisibilityChanged, this, [this](bool visible) {
        m_open = visible;
        if (!visible)
            m_pause.stop();
        emit SideChanged();
    });
    // m_open is carried over from detach: a panel that was open before is opened again and reads
    // the whole text.
    if (m_open) {
        m_open = false;
        openPanel();
        read(false);
    }
}

void DreamSymbols::detach()
{
    const bool open = m_open;
    m_pause.stop();
    ++m_generation; // a reading under way finds no panel to show
    m_reading = false;
    m_waitingForIndex = false;
    m_box = nullptr;
    m_panel = nullptr; // destroyed with its window
    m_items = {};
    m_found.clear();
    // m_open is saved before the reset and restored after it, so the next attach knows to reopen
    // the panel.
    m_open = open;
}

int DreamSymbols::sideWidth() const
{
    return m_panel ? m_panel->WidthTwips() : 0;
}

std::string DreamSymbols::dictionaryFile() const
{
    const QString folder = m_folder.isEmpty() ? appPath() : m_folder;
    // encodeName gives the file name in local 8-bit bytes; keeper compares this same string with
    // the keeper's path.
    return QFile::encodeName(QDir(folder).filePath(QStringLiteral("vesk.txt"))).toStdString();
}

std::shared_ptr<dict::SymbolIndexKeeper> DreamSymbols::keeper()
{
    const std::string path = dictionaryFile();
    // A new keeper is taken only when the dictionary path changes, and the old keeper's listener
    // is removed first.
    if (!m_keeper || m_keeper->path() != path) {
        if (m_keeper)
            m_keeper->removeListener(m_listener);
        m_keeper = dict::SymbolIndexKeeper::forFile(path);
        m_listener = m_keeper->addListener([guard = QPointer<DreamSymbols>(this)] {
            // The callback is posted through a queued call on the application object, so
            // indexBuilt runs on the application's thread whichever thread the keeper calls from.
            QMetaObject::invokeMethod(QCoreApplication::instance(), [guard] {
                if (guard)
                    guard->indexBuilt();
            }, Qt::QueuedConnection);
        });
    }
    return m_keeper;
}

void DreamSymbols::openPanel()
{
    if (m_panel && m_panel->isHidden())
        m_panel->show();
}

void DreamSymbols::InterpretDream()
{
    if (!m_box || !m_panel)
        return;
    openPanel();
    // What this command finds is spoken; the readings that follow typing
    // are not.
    m_speakResult = true;
    // Only the selection is read when something is selected; otherwise the whole text is read.
    read(m_box->SelLength() > 0);
}

// A result of the user's own command, for a screen reader to speak.
void DreamSymbols::speakResult(const QString& text)
{
    // exchange clears the flag even when there is no panel, so one command is spoken at most once.
    if (std::exchange(m_speakResult, false) && m_panel)
        platform::announce(m_panel, text);
}

void DreamSymbols::textChanged()
{
    // Every edit is counted, even while the panel is hidden; rowClicked compares the count with
    // m_readAtChanges to tell whether the rows are out of date.
    ++m_changes;
    if (m_panel && !m_panel->isHidden())
        m_pause.start();
}

void DreamSymbols::indexBuilt()
{
    // Only a read that found no index sets m_waitingForIndex; it is repeated with the same choice
    // between selection and whole text.
    if (m_waitingForIndex && m_panel && !m_panel->isHidden()) {
        m_waitingForIndex = false;
        read(m_waitingForSelection);
    }
}

void DreamSymbols::read(bool selectionOnly)
{
    if (!m_box || !m_panel)
        return;
    const dict::SymbolIndexKeeper::State state = keeper()->current();
    // The generation rises before any early return, so a reading still in flight becomes stale
    // even when this call shows a failure or waits for the index.
    const unsigned generation = ++m_generation;
    m_reading = false;
    // A failure is shown only when no rebuild is under way. During a build the call goes on, using
    // an older index if there is one, or else waiting.
    if (state.failure && !state.building) {
        showFailure(QString::fromLocal8Bit(*state.failure));
        return;
    }
    if (!state.index) {
        m_waitingForIndex = true;
        m_waitingForSelection = selectionOnly;
        m_panel->ShowMessage(tr("Reading the dream dictionary..."));
        emit Shown();
        return;
    }
    // selectionOnly with an empty selection reads the whole text. offset moves positions into
    // whole-text terms: a match at 3..7 in a selection that starts at 120 is stored as 123..127.
    const bool selection = selectionOnly && m_box->SelLength() > 0;
    const QString text = selection ? m_box->SelText() : m_box->Text();
    const int offset = selection ? m_box->SelStart() : 0;
    // The count is taken when the reading starts, so edits made during a background read leave its
    // rows marked as out of date.
    m_readAtChanges = m_changes;

    auto reading = std::make_shared<Reading>();
    reading->generation = generation;
    reading->selection = selection;
    // The index and path are copied so the worker keeps using them even if the keeper is replaced
    // meanwhile.
    const std::shared_ptr<const dict::SymbolIndex> index = state.index;
    const std::string path = m_keeper->path();
    // Texts of at most kLongText characters are read and shown on this thread; longer ones go to
    // the thread pool.
    if (text.size() <= kLongText) {
        readText(*reading, *index, path, text, offset);
        show(*reading);
        return;
    }
    m_reading = true;
    m_panel->ShowMessage(tr("Reading the dream..."));
    emit Shown();
    QThreadPool::globalInstance()->start([reading, index, path, text, offset, guard = QPointer<DreamSymbols>(this)] {
        readText(*reading, *index, path, text, offset);
        QMetaObject::invokeMethod(QCoreApplication::instance(), [reading, guard] {
            // The guard covers the destruction of this object, and the generation check drops a
            // result overtaken by a later read, attach, detach or LookUp.
            if (guard && guard->m_generation == reading->generation) {
                guard->m_reading = false;
                guard->show(*reading);
            }
        }, Qt::QueuedConnection);
    });
}

void DreamSymbols::readText(Reading& out, const dict::SymbolIndex& index, const std::string& path,
                            const QString& text, int offset)
{
    // The view borrows the QString's UTF-16 buffer, so it lives no longer than text does.
    const std::u16string_view units(reinterpret_cast<const char16_t*>(text.utf16()), std::size_t(text.size()));
    // Word forms count under their headword, filler not at all, and the
    // marked headwords only where they stand as the symbol.
    const std::shared_ptr<const dict::SymbolForms> forms = dict::SymbolForms::forDictionary(path);
    const std::vector<dict::ReadSymbol> symbols = dict::readSymbols(index, *forms, units);
    std::vector<std::u32string> words;
    for (const dict::ReadSymbol& s : symbols)
        words.emplace_back(core::fromUtf8(s.headword));
    std::vector<std::optional<std::u32string>> answers;
    try {
        // answers[i] is used for words[i], so the loop below relies on lookupEach giving one
        // answer per word, in order.
        answers = dict::lookupEach(path, words);
    } catch (const core::ReadError& e) {
        // A read error ends the reading with found left empty; show then displays the reason.
        out.failure = QString::fromLocal8Bit(e.reason());
        return;
    }
    for (std::size_t i = 0; i < symbols.size(); ++i) {
        Found& f = out.found.emplace_back();
        f.symbol = fromU32(words[i]);
        for (const auto& m : symbols[i].occurrences)
            f.at.emplace_back(offset + int(m.begin), offset + int(m.end));
        out.meanings.push_back(shownAnswer(answers[i]));
    }
}

void DreamSymbols::show(const Reading& reading)
{
    if (!m_panel)
        return;
    // A failure takes precedence over any rows.
    if (reading.failure) {
        showFailure(*reading.failure);
        return;
    }
    m_found = reading.found;
    if (m_found.empty()) {
        m_panel->ShowMessage(reading.selection ? tr("The selection holds no symbol of the dream dictionary.")
                                               : tr("The dream holds no symbol of the dream dictionary yet."));
        speakResult(m_panel->Message());
        emit Shown();
        return;
    }
    std::vector<SymbolPanel::Row> rows;
    for (std::size_t i = 0; i < m_found.size(); ++i)
        rows.push_back({m_found[i].symbol, QString::number(m_found[i].at.size()), reading.meanings[i]});
    const int n = int(rows.size());
    const QString heading = reading.selection
                                ? (n == 1 ? tr("1 symbol in the selection") : tr("%1 symbols in the selection").arg(n))
                                : (n == 1 ? tr("1 symbol in the dream") : tr("%1 symbols in the dream").arg(n));
    m_panel->ShowRows(heading, rows);
    // The count and the first symbols; F6 goes to the rows themselves.
    QStringList first;
    for (std::size_t i = 0; i < rows.size() && i < 5; ++i)
        first << rows[i].symbol;
    // The spoken line is the heading and at most five symbols, with " ..." when there are more.
    // For example, seven symbols give "7 symbols in the dream: a, b, c, d, e ...".
    speakResult(heading + QStringLiteral(": ") + first.join(QStringLiteral(", ")) + (n > 5 ? QStringLiteral(" ...") : QString()));
    emit Shown();
}

void DreamSymbols::showFailure(const QString& reason)
{
    // Callers check m_panel before calling, because it is used here without a check.
    m_found.clear();
    m_panel->ShowMessage(tr("The dream dictionary could not be read, so no symbols can be shown.\n\n"
                            "File: %1\nReason: %2")
                             .arg(QFile::decodeName(QByteArray::fromStdString(dictionaryFile())), reason));
    speakResult(m_panel->Message());
    emit Shown();
}

// Selects the symbol's next occurrence after the selection (or the caret),
// from the start again after the last, and scrolls it into view.
void DreamSymbols::rowClicked(int row)
{
    // A row outside the current list is ignored.
    if (!m_box || row < 0 || row >= int(m_found.size()))
        return;
    // The symbol is copied because read below can replace m_found; it is then found again by name.
    QString symbol = m_found[std::size_t(row)].symbol;
    // The text is read again only when it changed, no background read is running and the text is
    // short enough to read at once. Otherwise the old positions are used, with the end clamped
    // below.
    if (m_readAtChanges != m_changes && !m_reading && m_box->TextLength() <= kLongText) {
        // The text changed since the rows were read: read it again first.
        m_pause.stop();
        read(false);
    }
    const auto it = std::find_if(m_found.begin(), m_found.end(), [&](const Found& f) { return f.symbol == symbol; });
    // After a fresh reading the symbol may be gone from the text, and then nothing is selected.
    if (it == m_found.end() || it->at.empty())
        return;
    const int start = m_box->SelStart();
    const int length = m_box->SelLength();
    auto next = std::find_if(it->at.begin(), it->at.end(), [&](const std::pair<int, int>& at) {
        // With occurrences at 10 and 40: a bare caret at 10 selects 10, a selection starting at 10
        // moves to 40, and one at 40 wraps back to 10.
        return at.first > start || (at.first == start && length == 0);
    });
    if (next == it->at.end())
        next = it->at.begin();
    // Positions may be stale, so the end is kept within the text and the length never goes
    // negative.
    const int end = std::min(next->second, m_box->TextLength());
    m_box->SetSelStart(next->first);
    m_box->SetSelLength(std::max(0, end - next->first));
    m_box->ensureCursorVisible();
}

QString DreamSymbols::wordAt(int position) const
{
    const QString text = m_box->Text();
    // position may equal the text length, the caret at the end; anything beyond that gives no
    // word.
    if (position < 0 || position > text.size())
        return {};
    auto word = [&](int i) { return i >= 0 && i < text.size() && dict::isWordChar(text.at(i).unicode()); };
    int begin = position;
    int end = position;
    // A caret just after a word picks that word: in "cat dog", position 3 (the space) steps back
    // to 2 and gives "cat".
    if (!word(begin) && word(begin - 1))
        --begin; // just after a word
    if (!word(begin))
        return {};
    while (word(begin - 1))
        --begin;
    end = begin;
    while (word(end))
        ++end;
    return text.mid(begin, end - begin);
}

// The word is looked up as the main window's search does it: lower-cased,
// as it stands (selected text is not trimmed), the first line that begins
// with it, read from the file afresh.
void DreamSymbols::LookUp()
{
    if (!m_box || !m_panel)
        return;
    // The selection, unless the pop-up menu was opened by a right click
    // beside it: then the word clicked, as the user pointed at it.
    const int selStart = m_box->SelStart();
    const int selEnd = selStart + m_box->SelLength();
    // A right click outside [selStart, selEnd] takes the clicked word instead of the selection.
    // For example, with a selection of 10..15, a click at 30 looks up the word at 30.
    const bool beside = m_pointPosition >= 0 && (m_pointPosition < selStart || m_pointPosition > selEnd);
    const QString word = m_box->SelLength() > 0 && !beside
                             ? m_box->SelText()
                             : wordAt(m_pointPosition >= 0 ? m_pointPosition : selStart);
    // The position is cleared so that a later menu opened from the keyboard does not reuse this
    // click.
    m_pointPosition = -1;
    openPanel();
    // The lookup's answer replaces the symbol rows, so the found list is cleared and any pending
    // reading is cancelled.
    ++m_generation; // a reading under way would replace the answer
    m_reading = false;
    m_waitingForIndex = false;
    m_found.clear();
    m_speakResult = true;
    if (word.isEmpty()) {
        m_panel->ShowMessage(tr("Select a word, or right-click on one, to look it up."));
        speakResult(m_panel->Message());
        emit Shown();
        return;
    }
    // A whole headword, or one of its word forms: not the first longer
    // headword that happens to begin with the word, as the search's rule
    // would give for "a" or "he".
    const std::u32string lowered = core::toLower(toU32(word.trimmed()));
    std::optional<dict::WholeAnswer> found;
    try {
        // lookupWhole reads the file on each call; a read error is shown the same way as in a
        // reading.
        found = dict::lookupWhole(dictionaryFile(), lowered);
    } catch (const core::ReadError& e) {
        showFailure(QString::fromLocal8Bit(e.reason()));
        return;
    }
    if (!found) {
        // The message repeats the word as trimmed for the lookup.
        m_panel->ShowMessage(tr("No entry for \u201c%1\u201d.").arg(word.trimmed()));
        speakResult(m_panel->Message());
        emit Shown();
        return;
    }
    // The count column stays empty because a lookup counts no occurrences.
    const SymbolPanel::Row row{fromU32(found->headword), QString(), shownAnswer(found->interpretation)};
    m_panel->ShowRows(tr("Look Up"), {row});
    speakResult(row.symbol + QStringLiteral(": ") + row.meaning);
    emit Shown();
}

} // namespace journal
