/*
 * Picks a Hunspell dictionary for a locale, with fallbacks from country to language to English,
 * and wraps it behind QString words. Each word is normalized, written in the dictionary's own
 * encoding and judged, and the answer is remembered in m_known until that table reaches its limit
 * and is emptied. Accepted and personal words go both into Hunspell's word list and into m_known
 * as correct. The personal list lives in memory and is written out whole after each new word, to
 * the file named by the last loadPersonalWords call.
 */
#include "spelling/Speller.h"

#include "platform/RuntimeError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <hunspell/hunspell.hxx>

namespace spelling {

using namespace platform;

namespace {

// Lookups remembered; past this the memory is cleared and starts again.
constexpr qsizetype kMaxKnownWords = 200000;

// A name counts only when both its .aff and its .dic exist in the folder; a lone .dic is passed
// over.
bool hasDictionary(const QString& folder, const QString& name)
{
    return QFileInfo::exists(folder + u'/' + name + QStringLiteral(".aff"))
        && QFileInfo::exists(folder + u'/' + name + QStringLiteral(".dic"));
}

// The dictionaries of `folder` whose name starts with `prefix`, sorted.
QStringList dictionariesStarting(const QString& folder, const QString& prefix)
{
    QStringList names;
    // Sorted by name, so for the prefix "de_" the files "de_AT.dic" and "de_CH.dic" come back in
    // that order; chopped(4) then strips ".dic".
    const QStringList files = QDir(folder).entryList({prefix + QStringLiteral("*.dic")}, QDir::Files, QDir::Name);
    for (const QString& f : files) {
        const QString name = f.chopped(4);
        if (hasDictionary(folder, name))
            names << name;
    }
    return names;
}

} // namespace

QStringList Speller::dictionaryFolders()
{
    // Once the variable is set, its folders replace the system ones entirely; empty entries
    // between colons are dropped.
    const QByteArray chosen = qgetenv("DD_SPELLING_DICTIONARIES");
    if (!chosen.isNull())
        return QString::fromLocal8Bit(chosen).split(u':', Qt::SkipEmptyParts);
    return {QStringLiteral("/usr/share/hunspell"), QStringLiteral("/usr/local/share/hunspell"),
            QStringLiteral("/usr/share/myspell"), QStringLiteral("/usr/share/myspell/dicts")};
}

std::unique_ptr<Speller> Speller::open(const QLocale& locale, QString* why)
{
    const QStringList folders = dictionaryFolders();
    const QString wanted = locale.name();              // "de_AT"
    const QString language = wanted.section(u'_', 0, 0); // "de"
    QString folder, name;
    // Each rule walks every folder before the next rule is tried, so an exact match in the last
    // folder beats a same-language match in the first.
    auto find = [&](auto pick) {
        for (const QString& f : folders) {
            const QString n = pick(f);
            if (!n.isEmpty()) {
                folder = f;
                name = n;
                return true;
            }
        }
        return false;
    };
    // Both pickers return an empty name on failure; value(0) gives an empty string when no
    // dictionary has the prefix.
    auto exact = [](const QString& n) { return [n](const QString& f) { return hasDictionary(f, n) ? n : QString(); }; };
    auto anyOf = [](const QString& prefix) {
        return [prefix](const QString& f) { return dictionariesStarting(f, prefix).value(0); };
    };
    // Traced for de_AT: de_AT in any folder, then the first de_* by name, then en_US, en_GB, and
    // finally any en_*; the || stops at the first hit.
    const bool found = find(exact(wanted)) || find(anyOf(language + u'_')) || find(exact(QStringLiteral("en_US")))
        || find(exact(QStringLiteral("en_GB"))) || find(anyOf(QStringLiteral("en_")));
    if (!found) {
        if (why)
            *why = QStringLiteral("no spelling dictionary is installed");
        return nullptr;
    }
    const QByteArray aff = QFile::encodeName(folder + u'/' + name + QStringLiteral(".aff"));
    const QByteArray dic = QFile::encodeName(folder + u'/' + name + QStringLiteral(".dic"));
    auto hunspell = std::make_unique<Hunspell>(aff.constData(), dic.constData());
    return std::unique_ptr<Speller>(new Speller(std::move(hunspell), name));
}

Speller::Speller(std::unique_ptr<Hunspell> hunspell, QString language)
    : m_hunspell(std::move(hunspell)), m_language(std::move(language))
{
    // Hunspell reports the encoding named in the .aff; when it is missing or unknown to Qt, UTF-8
    // is used so that every encoder and decoder gets a name Qt knows.
    m_encoding = QByteArray::fromStdString(m_hunspell->get_dict_encoding());
    if (m_encoding.isEmpty() || !QStringConverter::encodingForName(m_encoding.constData()))
        m_encoding = "UTF-8";
}

Speller::~Speller() = default;

// Typographic apostrophes are spelt as plain ones in the dictionaries.
QString Speller::normalized(QStringView word)
{
    QString w = word.toString();
    // Turns U+2019 into a plain apostrophe, so "don’t" and "don't" share one lookup and one cache
    // entry.
    w.replace(u'\u2019', u'\'');
    return w;
}

std::string Speller::encode(QStringView word, bool* ok) const
{
    QStringEncoder encoder(m_encoding.constData());
    const QByteArray bytes = encoder.encode(word);
    *ok = !encoder.hasError();
    return bytes.toStdString();
}

QString Speller::decode(const std::string& bytes) const
{
    QStringDecoder decoder(m_encoding.constData());
    return decoder.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
}

bool Speller::isCorrect(QStringView word)
{
    const QString w = normalized(word);
    const auto known = m_known.constFind(w);
    if (known != m_known.cend())
        return *known;
    bool ok = false;
    const std::string bytes = encode(w, &ok);
    // A word the dictionary cannot even write is not one it can judge.
    const bool correct = !ok || m_hunspell->spell(bytes);
    // The table is emptied whole rather than trimmed; nothing is lost, since accepted words are
    // still in Hunspell, or are unwritable and so judged correct again.
    if (m_known.size() >= kMaxKnownWords)
        m_known.clear();
    m_known.insert(w, correct);
    return correct;
}

QStringList Speller::suggestions(QStringView word, int most)
{
    bool ok = false;
    // Suggestions are never cached; a word the encoding cannot write gets none.
    const std::string bytes = encode(normalized(word), &ok);
    QStringList out;
    if (!ok)
        return out;
    for (const std::string& s : m_hunspell->suggest(bytes)) {
        // Hunspell's order is kept, so these are its first `most`; a `most` of 0 or less gives an
        // empty list.
        if (out.size() >= most)
            break;
        out << decode(s);
    }
    return out;
}

void Speller::accept(QStringView word)
{
    const QString w = normalized(word);
    bool ok = false;
    const std::string bytes = encode(w, &ok);
    // Only a writable word reaches Hunspell, but the cache marks it correct either way.
    if (ok)
        m_hunspell->add(bytes);
    m_known.insert(w, true);
}

void Speller::loadPersonalWords(const QString& path)
{
    // The path is kept even when the file cannot be opened, so a later addPersonalWord creates it
    // there.
    m_personalFile = path;
    m_personalWords.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    // trimmed() also removes the carriage returns of CRLF files; blank and repeated lines are
    // skipped.
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    for (QString line : lines) {
        line = line.trimmed();
        if (line.isEmpty() || m_personalWords.contains(line))
            continue;
        m_personalWords << line;
        accept(line);
    }
}

void Speller::addPersonalWord(QStringView word)
{
    // Accepting comes before any writing, so the word counts as correct even when a throw follows.
    accept(word);
    const QString w = normalized(word);
    if (m_personalWords.contains(w))
        return;
    m_personalWords << w;
    // Without a file, the word stays in memory only.
    if (m_personalFile.isEmpty())
        return;
    QDir().mkpath(QFileInfo(m_personalFile).absolutePath());
    // QSaveFile writes beside the file and replaces it on commit, so a failed write leaves the old
    // list whole.
    QSaveFile file(m_personalFile);
    if (!file.open(QIODevice::WriteOnly))
        throw RuntimeError(m_personalFile, QStringLiteral("the word list could not be written (%1)").arg(file.errorString()));
    file.write(m_personalWords.join(u'\n').toUtf8() + '\n');
    if (!file.commit())
        throw RuntimeError(m_personalFile, QStringLiteral("the word list could not be written (%1)").arg(file.errorString()));
}

} // namespace spelling
