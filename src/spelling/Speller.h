#pragma once
// A spelling checker over one Hunspell dictionary (a pair of files,
// <language>.aff and <language>.dic), with the words the user added to a
// personal word list, the words accepted for this run only (Ignore) and
// words the program itself knows (the dream dictionary's headwords).
//
// Dictionaries are looked for in the system's folders, or in the folders of
// the environment variable DD_SPELLING_DICTIONARIES (separated by ':') when
// it is set, which replaces them.

#include <QHash>
#include <QLocale>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <memory>

class Hunspell;

namespace spelling {

class Speller {
public:
    // The dictionary for the language and country of `locale`, else for its
    // language in any country, else English. Null when no dictionary is
    // installed; `why` then says so in the user's words.
    static std::unique_ptr<Speller> open(const QLocale& locale, QString* why = nullptr);
    // The folders searched, in order.
    static QStringList dictionaryFolders();

    ~Speller();
    Speller(const Speller&) = delete;
    Speller& operator=(const Speller&) = delete;

    // "en_US", as the dictionary's file is named.
    const QString& language() const { return m_language; }

    bool isCorrect(QStringView word);
    // At most `most` replacements, the likeliest first.
    QStringList suggestions(QStringView word, int most);

    // The word counts as correct until the program ends.
    void accept(QStringView word);

    // The personal word list: one word a line, UTF-8. A missing file is an
    // empty list. Its words count as correct.
    void loadPersonalWords(const QString& path);
    // Adds the word to the list and writes the list at once. Throws
    // RuntimeError when the file cannot be written; the word counts as
    // correct all the same.
    void addPersonalWord(QStringView word);
    const QString& personalWordsFile() const { return m_personalFile; }

private:
    Speller(std::unique_ptr<Hunspell> hunspell, QString language);
    std::string encode(QStringView word, bool* ok) const;
    QString decode(const std::string& bytes) const;
    static QString normalized(QStringView word);

    std::unique_ptr<Hunspell> m_hunspell;
    QString m_language;
    QByteArray m_encoding; // the dictionary's, as its .aff names it
    QHash<QString, bool> m_known; // words looked up already
    QString m_personalFile;
    QStringList m_personalWords;
};

} // namespace spelling
