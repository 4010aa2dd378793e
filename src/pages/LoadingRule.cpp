#include "pages/LoadingRule.h"

#include "platform/RuntimeError.h"
#include "platform/Services.h"

#include <QDir>

namespace pages {

QString appFilePath(const QString& appFolder, const QString& literal)
{
    QString name = literal;
    if (name.startsWith(QLatin1Char('\\')) || name.startsWith(QLatin1Char('/')))
        name.remove(0, 1);
    return QDir(appFolder).filePath(name);
}

namespace {

// The largest information file a page shows, in bytes. The text box lays out
// a line with no place to wrap in a time that grows with the square of its
// length (64 KB of NUL bytes take a fifth of a second, 256 KB two seconds, a
// megabyte half a minute), so a larger file could freeze the page; the
// program's own files are a few kilobytes.
constexpr qint64 kMaxInformationBytes = 256 * 1024;

QString sizeInWords(qint64 bytes)
{
    if (bytes >= 1024 * 1024)
        return QStringLiteral("%1 MB").arg(bytes / (1024 * 1024));
    return QStringLiteral("%1 KB").arg((bytes + 1023) / 1024);
}

QString subject(const QString& path)
{
    return QStringLiteral("The information file \"%1\"").arg(QDir::toNativeSeparators(path));
}

} // namespace

void loadTextFile(const QString& appFolder, const QString& literal, platform::TextBox& target)
{
    const QString path = appFilePath(appFolder, literal);
    qint64 length = 0;
    QString text;
    try {
        platform::SequentialInput input(path);
        length = input.lengthInBytes();
        // As many characters as the file has bytes: the whole file, since a
        // character never takes less than one byte.
        if (length <= kMaxInformationBytes)
            text = input.read(length);
    } catch (const platform::RuntimeError& e) {
        throw platform::RuntimeError(subject(path),
                                     QStringLiteral("could not be read (%1), so the text shown was left as it was. "
                                                    "Check that the file is in the program's folder and can be "
                                                    "read, then click the button again.")
                                         .arg(e.reason()));
    }
    if (length > kMaxInformationBytes)
        throw platform::RuntimeError(subject(path),
                                     QStringLiteral("is too large to show (%1; a page shows at most %2), so the "
                                                    "text shown was left as it was.")
                                         .arg(sizeInWords(length), sizeInWords(kMaxInformationBytes)));
    target.setText(text);
}

} // namespace pages
