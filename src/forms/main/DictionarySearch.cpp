#include "forms/main/DictionarySearch.h"

#include "dictionary/Dictionary.h"
#include "core/ReadError.h"
#include "core/TextCodec.h"

#include <QDir>

namespace forms {

namespace {

std::u32string toU32(const QString& s)
{
    const QList<uint> ucs4 = s.toUcs4();
    return std::u32string(ucs4.begin(), ucs4.end());
}

QString fromU32(std::u32string_view s)
{
    return QString::fromUcs4(s.data(), static_cast<qsizetype>(s.size()));
}

} // namespace

QString lowerCased(const QString& text)
{
    // The same case rules as the dictionary's, so that the word typed and the
    // headwords fold alike.
    return fromU32(core::toLower(toU32(text)));
}

QString dictionaryPath(const QString& appFolder)
{
    return QDir(appFolder).filePath(QStringLiteral("vesk.txt"));
}

SearchOutcome searchDictionary(const QString& appFolder, const QString& typed)
{
    SearchOutcome out;
    out.loweredWord = lowerCased(typed);
    const QString path = dictionaryPath(appFolder);
    try {
        const auto found = dict::lookup(QFile::encodeName(path).toStdString(), toU32(out.loweredWord));
        if (!found)
            return out;
        out.kind = SearchOutcome::Kind::Found;
        // Cut in characters of the text, never inside a surrogate pair.
        out.interpretation = fromU32(std::u32string_view(*found).substr(0, kAnswerMaxLength));
    } catch (const core::ReadError& e) {
        out.kind = SearchOutcome::Kind::FileError;
        out.errorPath = path;
        out.errorReason = QString::fromLocal8Bit(e.reason());
    }
    return out;
}

} // namespace forms
