#pragma once
// The search as the main window runs it, free of widgets so that it can be
// tested on its own: lower-case the word, look it up in the app folder's
// dictionary, and say what the window must show.

#include <QString>

namespace forms {

struct SearchOutcome {
    enum class Kind { Found, NotFound, FileError };
    Kind kind = Kind::NotFound;
    QString loweredWord;     // written back into the search box in every case
    QString interpretation;  // Found: at most kAnswerMaxLength characters
    QString errorPath;       // FileError: which file
    QString errorReason;     // FileError: why, in the system's words
};

// The answer box shows at most this many characters.
inline constexpr int kAnswerMaxLength = 1900;

QString lowerCased(const QString& text);

SearchOutcome searchDictionary(const QString& appFolder, const QString& typed);

// The path of the dictionary in an app folder.
QString dictionaryPath(const QString& appFolder);

} // namespace forms
