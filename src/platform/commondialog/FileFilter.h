#pragma once
// The file dialogs' filter as the windows write it, "description|pattern|
// description|pattern...", and the name filters of Qt's file dialog.
//
// Each entry becomes "description (patterns)", the patterns separated by
// spaces; the file dialog shows only the description (it hides the
// parenthesised details), so the user reads each description exactly as
// written. Inside one entry several patterns are separated by ';'
// ("*.rtf;*.txt"). "*.*" means every file, as it did on Windows, also a file
// without a dot. A description without a pattern filters nothing out.

#include <QString>
#include <QStringList>

namespace platform {

struct FileFilterEntry {
    QString description;
    QStringList patterns;
};

// The entries of a filter string; empty for an empty string.
QList<FileFilterEntry> parseFileFilter(const QString& filter);

// Name filters for QFileDialog::setNameFilters, one per entry.
QStringList nameFilters(const QString& filter);

// A name filter's description as the file dialog shows it.
QString shownDescription(const QString& nameFilter);

} // namespace platform
