#include "platform/commondialog/FileFilter.h"

#include <QRegularExpression>

namespace platform {

namespace {

// Qt's file dialog reads a name filter's patterns from its last
// parenthesised group; the same rule recovers the description.
const QRegularExpression& nameFilterPattern()
{
    static const QRegularExpression re(
        QStringLiteral("^(.*)\\(([a-zA-Z0-9_.,*? +;#\\-\\[\\]@\\{\\}/!<>\\$%&=^~:\\|]*)\\)$"));
    return re;
}

QStringList splitPatterns(const QString& patterns)
{
    QStringList result;
    for (QString p : patterns.split(u';', Qt::SkipEmptyParts)) {
        p = p.trimmed();
        if (p.isEmpty())
            continue;
        // Windows reads "*.*" as every file, with or without a dot.
        if (p == QLatin1String("*.*"))
            p = QStringLiteral("*");
        // Qt separates patterns by spaces; a pattern cannot hold one.
        for (const QString& part : p.split(u' ', Qt::SkipEmptyParts)) {
            if (!result.contains(part))
                result << part;
        }
    }
    return result;
}

} // namespace

QList<FileFilterEntry> parseFileFilter(const QString& filter)
{
    QList<FileFilterEntry> entries;
    if (filter.isEmpty())
        return entries;
    const QStringList parts = filter.split(u'|');
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        FileFilterEntry e;
        e.description = parts[i];
        e.patterns = i + 1 < parts.size() ? splitPatterns(parts[i + 1]) : QStringList();
        if (e.patterns.isEmpty())
            e.patterns << QStringLiteral("*");
        if (e.description.trimmed().isEmpty())
            e.description = e.patterns.join(u';');
        entries << e;
    }
    return entries;
}

QStringList nameFilters(const QString& filter)
{
    QStringList result;
    for (const FileFilterEntry& e : parseFileFilter(filter))
        result << e.description + QStringLiteral(" (") + e.patterns.join(u' ') + u')';
    return result;
}

QString shownDescription(const QString& nameFilter)
{
    const QRegularExpressionMatch m = nameFilterPattern().match(nameFilter);
    return m.hasMatch() ? m.captured(1).simplified() : nameFilter;
}

} // namespace platform
