#include "LoadingRule.h"

#include "RuntimeError.h"
#include "Services.h"

#include <QDir>

namespace pages {

QString appFilePath(const QString& appFolder, const QString& literal)
{
    QString name = literal;
    if (name.startsWith(QLatin1Char('\\')) || name.startsWith(QLatin1Char('/')))
        name.remove(0, 1);
    return QDir(appFolder).filePath(name);
}

void loadTextFile(const QString& appFolder, const QString& literal, platform::TextBox& target)
{
    const QString path = appFilePath(appFolder, literal);
    QString text;
    try {
        platform::SequentialInput input(path);
        // As many characters as the file has bytes: the whole file, since a
        // character never takes less than one byte.
        text = input.read(input.lengthInBytes());
    } catch (const platform::RuntimeError& e) {
        throw platform::RuntimeError(QStringLiteral("The information file \"%1\"").arg(QDir::toNativeSeparators(path)),
                                     QStringLiteral("could not be read (%1), so the text shown was left as it was. "
                                                    "Check that the file is in the program's folder and can be "
                                                    "read, then click the button again.")
                                         .arg(e.reason()));
    }
    target.setText(text);
}

} // namespace pages
