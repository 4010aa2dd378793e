/*
 * Keeps one spell checker for the whole program, read on a worker thread, and attaches it to each
 * journal's text box. A journal whose source key differs from the last read starts a new read. Any
 * journal built while a read is under way waits in a shared list with its menu item disabled, and
 * is called back through dictionaryRead() once the thread's finished handler has stored the result
 * on the application's thread. apply() then creates or drops the underlining highlighter according
 * to the saved tick. PopupAt() offers suggestions, Add to Dictionary and Ignore for the misspelt
 * word under the pointer.
 */
#include "journal/JournalSpelling.h"

#include "dictionary/Dictionary.h"
#include "platform/forms/PopupMenu.h"
#include "platform/RuntimeError.h"
#include "textsearch/SpellWords.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSettings>
#include <QStandardPaths>
#include <QThread>

namespace journal {

using namespace platform;
using namespace spelling;

namespace {

constexpr int kMostSuggestions = 5;
// Key in settings.ini in the data folder; when no value has been saved, the constructor reads
// true, so checking starts on.
const QString kCheckingKey = QStringLiteral("journal/checkSpelling");

struct Folders {
    QString app;  // empty: the program's folder
    QString data; // empty: the user's data folder
};

// A function-local static, so setFolders() can change the folders at any time and every later path
// lookup sees the change.
Folders& folders()
{
    static Folders f;
    return f;
}

QString appFolder()
{
    return folders().app.isEmpty() ? QCoreApplication::applicationDirPath() : folders().app;
}

QString dataFolder()
{
    return folders().data.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                                    : folders().data;
}

QSettings settings()
{
    return QSettings(QDir(dataFolder()).filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
}

// The one speller of the program, and what it was read from: a journal
// opened with other folders or another language reads it anew.
struct Shared {
    // The sourceKey() of the last read. A new journal with the same key, and no read under way,
    // reuses the speller without reading again.
    QString source;
    std::unique_ptr<Speller> speller;
    QString why; // when there is no speller
    bool reading = false;
    // The thread reading the dictionary until its end is handled. One that
    // the program leaves before then is waited for and deleted here.
    QThread* reader = nullptr;

    Shared() = default;
    Shared(const Shared&) = delete;
    Shared& operator=(const Shared&) = delete;
    ~Shared()
    {
        if (reader) {
            reader->wait();
            delete reader;
        }
    }
};

Shared& shared()
{
    static Shared s;
    return s;
}

// The journals waiting for the dictionary.
QList<JournalSpelling*>& instances()
{
    static QList<JournalSpelling*> list;
    return list;
}

// Joins everything a read depends on. For example, if only the default locale changes from en_GB
// to de_DE, the key differs and the next journal reads anew.
QString sourceKey()
{
    return Speller::dictionaryFolders().join(u':') + u'|' + QLocale().name() + u'|' + appFolder() + u'|'
        + dataFolder();
}

// Runs on the reading thread: nothing here touches the windows.
void readInto(std::unique_ptr<Speller>& speller, QString& why, const QLocale& locale, const QString& headwords,
              const QString& personal)
{
    // Opening fails when the locale has no dictionary; why then holds the reason that apply() puts
    // in the menu caption.
    speller = Speller::open(locale, &why);
    if (!speller)
        return;
    speller->loadPersonalWords(personal);
    try {
        // Every word of each headword is accepted separately, so a headword of two words makes
        // both words correct.
        for (const std::u32string& line : dict::loadwords(QFile::encodeName(headwords).toStdString())) {
            const std::u32string_view head = dict::headwordOf(line);
            const QString text = QString::fromUcs4(head.data(), qsizetype(head.size()));
            textsearch::forEachWord(text, [&](textsearch::WordSpan w) {
                speller->accept(QStringView(text).mid(w.start, w.length));
            });
        }
    } catch (const std::exception&) {
        // Without the dream dictionary its headwords are simply not known.
    }
}

} // namespace

void JournalSpelling::setFolders(const QString& app, const QString& data)
{
    folders() = {app, data};
}

// Clearing source makes the next constructor's key comparison fail, because sourceKey() is never
// empty, and so forces a read. During a read this does nothing, so the read under way is not
// started twice.
void JournalSpelling::readAgain()
{
    if (!shared().reading)
        shared().source.clear();
}

QString JournalSpelling::personalWordsFile()
{
    return QDir(dataFolder()).filePath(QStringLiteral("words.txt"));
}

QString JournalSpelling::toggleCaption()
{
    return QStringLiteral("Check &Spelling");
}

QString JournalSpelling::unavailableCaption(const QString& why)
{
    return QStringLiteral("Check Spelling (unavailable: %1)").arg(why);
}

JournalSpelling::JournalSpelling(RichTextBox& box, StatusBar& status, MenuItem& toggle, MenuItem& edit)
    : m_box(box), m_status(status), m_toggle(toggle), m_edit(edit)
{
    // Registered first, so a read that finishes later reaches this journal; the destructor removes
    // it again.
    instances().append(this);
    // A screen reader is told which words are underlined.
    m_box.SetMisspeltSpans([this] {
        QList<RichTextBox::TextSpan> spans;
        if (m_highlighter)
            for (const SpellHighlighter::Misspelling& m : m_highlighter->underlined())
                spans.append({m.start, m.length});
        return spans;
    });
    connect(&m_toggle, &MenuItem::Click, this, &JournalSpelling::Toggle);
    m_toggle.setCaption(toggleCaption());
    m_on = settings().value(kCheckingKey, true).toBool();
    m_toggle.setChecked(m_on);
    Shared& s = shared();
    const QString key = sourceKey();
    if (s.source == key && !s.reading) {
        apply();
        return;
    }
    // Disabled until the dictionary is read.
    m_toggle.setEnabled(false);
    if (s.reading)
        return; // dictionaryRead() is called for every journal when it is
    s.source = key;
    s.reading = true;
    s.speller.reset();
    // Shared by the thread's lambda and the finished handler. The thread fills it, and the handler
    // on the application's thread moves it into shared().
    auto result = std::make_shared<std::pair<std::unique_ptr<Speller>, QString>>();
    const QLocale locale;
    const QString headwords = QDir(appFolder()).filePath(QStringLiteral("vesk.txt"));
    const QString personal = personalWordsFile();
    QThread* thread = QThread::create([result, locale, headwords, personal] {
        readInto(result->first, result->second, locale, headwords, personal);
    });
    s.reader = thread;
    // qApp is the context, so the handler runs on the application's thread even if this journal
    // has closed before the read ends.
    connect(thread, &QThread::finished, qApp, [thread, result] {
        Shared& s = shared();
        s.speller = std::move(result->first);
        s.why = result->second;
        s.reading = false;
        s.reader = nullptr;
        thread->deleteLater();
        // Loops over a copy, so journals added or removed during the callbacks do not disturb the
        // loop.
        for (JournalSpelling* j : QList<JournalSpelling*>(instances()))
            j->dictionaryRead();
    });
    // Started only after the connection is made, so even a quick read cannot finish before its
    // handler exists.
    thread->start();
}

JournalSpelling::~JournalSpelling()
{
    m_box.SetMisspeltSpans({});
    instances().removeAll(this);
}

bool JournalSpelling::ready() const
{
    return !shared().reading;
}

void JournalSpelling::dictionaryRead()
{
    apply();
    emit Ready();
}

// Underlines on or off as the menu item says, and the item says why when
// there is no dictionary.
void JournalSpelling::apply()
{
    // With no speller (the open failed), any highlighter is dropped and the item is greyed out,
    // captioned with the reason.
    Speller* speller = shared().speller.get();
    if (!speller) {
        m_highlighter.reset();
        m_toggle.setCaption(unavailableCaption(shared().why));
        m_toggle.setChecked(false);
        m_toggle.setEnabled(false);
        return;
    }
    m_toggle.setEnabled(true);
    m_toggle.setCaption(toggleCaption());
    m_toggle.setChecked(m_on);
    if (m_on && !m_highlighter)
        m_highlighter = std::make_unique<SpellHighlighter>(&m_box, speller);
    else if (!m_on)
        m_highlighter.reset();
}

void JournalSpelling::Toggle()
{
    // Ignored while there is no speller, so the saved choice cannot change while the item is
    // unavailable.
    if (!shared().speller)
        return;
    m_on = !m_on;
    settings().setValue(kCheckingKey, m_on);
    apply();
}

bool JournalSpelling::PopupAt(QPoint textPoint, QPoint screenPoint, bool fromKeyboard)
{
    Speller* speller = shared().speller.get();
    if (!m_highlighter || !speller)
        return false;
    const SpellHighlighter::Misspelling m = m_highlighter->misspellingAt(textPoint);
    if (m.length == 0)
        return false;
    PopupMenu menu(&m_box);
    const QStringList suggestions = speller->suggestions(m.word, kMostSuggestions);
    for (const QString& s : suggestions)
        menu.addItem(s, [this, m, s] { replaceWord(m.start, m.length, s); });
    if (suggestions.isEmpty())
        menu.addItem(noSuggestionsCaption(), {}, false);
    // When saving the word to the personal list fails, the status panel shows the reason; in
    // either case this journal's underlines are all checked again.
    menu.addItem(addToDictionaryCaption(), [this, speller, word = m.word] {
        try {
            speller->addPersonalWord(word);
        } catch (const RuntimeError& e) {
            m_status.Panels(QStringLiteral("status")).setText(
                QStringLiteral("\"%1\" is accepted until the program ends, but %2.").arg(word, e.reason()));
        }
        if (m_highlighter)
            m_highlighter->recheckAll();
    });
    // Ignore only calls accept() on the shared speller, the same call readInto() uses for
    // headwords.
    menu.addItem(ignoreCaption(), [this, speller, word = m.word] {
        speller->accept(word);
        if (m_highlighter)
            m_highlighter->recheckAll();
    });
    menu.addSeparator();
    menu.addItemsOf(m_edit);
    menu.Popup(screenPoint, fromKeyboard);
    return true;
}

// The suggestion takes the formatting of the word it replaces.
void JournalSpelling::replaceWord(int start, int length, const QString& with)
{
    m_box.SetSelStart(start);
    m_box.SetSelLength(length);
    m_box.SetSelText(with);
}

} // namespace journal
